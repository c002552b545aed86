#pragma once
// Everything needed to draw a display tree into a window and read it back,
// without a run loop: for the gallery, render tests and benchmarks. Under
// SDL_VIDEODRIVER=offscreen it needs no display.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/RenderStack.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/Viewport.h"
#include "platform/ui/Color.h"

namespace mg::ui {
class Node;
class FontMetrics;
}  // namespace mg::ui

namespace mg::platform::sdl {

struct CanvasOptions {
  int pixelWidth = 640, pixelHeight = 1140;
  float contentWidth = 320, contentHeight = 570;
  ScaleMode scaleMode = ScaleMode::Stretch;
  std::filesystem::path resources;
  std::filesystem::path fonts = "/usr/share/fonts/truetype/dejavu";
};

class OffscreenCanvas {
 public:
  static std::unique_ptr<OffscreenCanvas> open(const CanvasOptions& options, std::string& error);
  ~OffscreenCanvas();

  const ui::FontMetrics& fontMetrics() const;
  TreeRenderer& renderer() { return drawing_->renderer(); }
  TextureCache& images() { return drawing_->images(); }
  TextCache& texts() { return drawing_->texts(); }
  SdlWindow& window() { return drawing_->window(); }
  const Viewport& viewport() const { return viewport_; }

  // Clears to `background` and draws the tree.
  void render(const ui::Node& root, ui::Color background = ui::Color::white());
  std::optional<PixelImage> pixels(std::string* error = nullptr);
  bool save(const std::filesystem::path& file, std::string* error = nullptr);

 private:
  OffscreenCanvas() = default;
  std::unique_ptr<RenderStack> drawing_;
  Viewport viewport_;
};

}  // namespace mg::platform::sdl
