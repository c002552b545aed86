#include "platform/sdl/OffscreenCanvas.h"

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TreeRenderer.h"

namespace mg::platform::sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::open(const CanvasOptions& options, std::string& error) {
  std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas());
  WindowOptions wo;
  wo.title = "Marcagoles canvas";
  wo.width = options.pixelWidth;
  wo.height = options.pixelHeight;
  wo.resizable = false;
  c->window_ = SdlWindow::open(wo, error);
  if (!c->window_) return nullptr;
  c->fonts_ = std::make_unique<FontLibrary>(options.fonts);
  if (!c->fonts_->ok()) {
    error = c->fonts_->error();
    return nullptr;
  }
  c->metrics_ = std::make_unique<SdlFontMetrics>(*c->fonts_);
  c->images_ = std::make_unique<TextureCache>(c->window_->renderer(), options.resources);
  c->texts_ = std::make_unique<TextCache>(c->window_->renderer(), *c->fonts_);
  c->renderer_ = std::make_unique<TreeRenderer>(c->window_->renderer(), *c->images_, *c->texts_);
  c->viewport_ = Viewport::fit(options.contentWidth, options.contentHeight, c->window_->pixelWidth(),
                               c->window_->pixelHeight(), options.scaleMode);
  c->renderer_->setViewport(c->viewport_);
  return c;
}

OffscreenCanvas::~OffscreenCanvas() {
  renderer_.reset();
  texts_.reset();
  images_.reset();
  metrics_.reset();
  fonts_.reset();
  window_.reset();
}

const ui::FontMetrics& OffscreenCanvas::fontMetrics() const { return *metrics_; }

void OffscreenCanvas::render(const ui::Node& root, ui::Color background) {
  renderer_->drawFrame(root, background);
}

std::optional<PixelImage> OffscreenCanvas::pixels(std::string* error) {
  return readPixels(window_->renderer(), error);
}

bool OffscreenCanvas::save(const std::filesystem::path& file, std::string* error) {
  return saveScreenshot(window_->renderer(), file, error);
}

}  // namespace mg::platform::sdl
