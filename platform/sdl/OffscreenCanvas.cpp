#include "platform/sdl/OffscreenCanvas.h"

#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TreeRenderer.h"

namespace mg::platform::sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::open(const CanvasOptions& options, std::string& error) {
  std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas());
  WindowOptions wo;
  wo.title = "Marcagoles canvas";
  wo.width = options.pixelWidth;
  wo.height = options.pixelHeight;
  wo.resizable = false;
  c->drawing_ = RenderStack::open(wo, options.fonts, options.resources, error);
  if (!c->drawing_) return nullptr;
  c->viewport_ = Viewport::fit(options.contentWidth, options.contentHeight, c->window().pixelWidth(),
                               c->window().pixelHeight(), options.scaleMode);
  c->renderer().setViewport(c->viewport_);
  return c;
}

OffscreenCanvas::~OffscreenCanvas() = default;

const ui::FontMetrics& OffscreenCanvas::fontMetrics() const { return drawing_->metrics(); }

void OffscreenCanvas::render(const ui::Node& root, ui::Color background) {
  drawing_->renderer().drawFrame(root, background);
}

std::optional<PixelImage> OffscreenCanvas::pixels(std::string* error) {
  return readPixels(drawing_->window().renderer(), error);
}

bool OffscreenCanvas::save(const std::filesystem::path& file, std::string* error) {
  return saveScreenshot(drawing_->window().renderer(), file, error);
}

}  // namespace mg::platform::sdl
