#pragma once
// A window and everything that draws a display tree into it: the fonts and
// their metrics, the image and text caches, and the tree renderer. The
// caches hold textures of the window's renderer, so they all go before the
// window does.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace mg::platform::sdl {

class FontLibrary;
class SdlFontMetrics;
class TextureCache;
class TextCache;
class TreeRenderer;

class RenderStack {
 public:
  // Opens the window and loads the fonts; nullptr and an error text when
  // either fails.
  static std::unique_ptr<RenderStack> open(const WindowOptions& window, const std::filesystem::path& fonts,
                                           const std::filesystem::path& resources, std::string& error);
  ~RenderStack();
  RenderStack(const RenderStack&) = delete;
  RenderStack& operator=(const RenderStack&) = delete;

  SdlWindow& window() { return *window_; }
  const SdlFontMetrics& metrics() const { return *metrics_; }
  TextureCache& images() { return *images_; }
  TextCache& texts() { return *texts_; }
  TreeRenderer& renderer() { return *renderer_; }

 private:
  RenderStack() = default;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SdlFontMetrics> metrics_;
  std::unique_ptr<TextureCache> images_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<TreeRenderer> renderer_;
};

}  // namespace mg::platform::sdl
