#include "platform/sdl/RenderStack.h"

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TreeRenderer.h"

namespace mg::platform::sdl {

std::unique_ptr<RenderStack> RenderStack::open(const WindowOptions& window, const std::filesystem::path& fonts,
                                               const std::filesystem::path& resources, std::string& error) {
  std::unique_ptr<RenderStack> s(new RenderStack());
  s->window_ = SdlWindow::open(window, error);
  if (!s->window_) return nullptr;
  s->fonts_ = std::make_unique<FontLibrary>(fonts);
  if (!s->fonts_->ok()) {
    error = s->fonts_->error();
    return nullptr;
  }
  s->metrics_ = std::make_unique<SdlFontMetrics>(*s->fonts_);
  s->images_ = std::make_unique<TextureCache>(s->window_->renderer(), resources);
  s->texts_ = std::make_unique<TextCache>(s->window_->renderer(), *s->fonts_);
  s->renderer_ = std::make_unique<TreeRenderer>(s->window_->renderer(), *s->images_, *s->texts_);
  return s;
}

RenderStack::~RenderStack() {
  // Textures belong to the window's renderer: free them before the window goes.
  renderer_.reset();
  texts_.reset();
  images_.reset();
  metrics_.reset();
  fonts_.reset();
  window_.reset();
}

}  // namespace mg::platform::sdl
