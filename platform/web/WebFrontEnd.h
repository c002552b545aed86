#pragma once
// The app in a browser tab: the SDL drawing stack on the page's canvas, at
// the device's pixel ratio, driven by the browser's frame callback instead of
// a blocking loop. Touches (the browser's synthesized mouse, in CSS pixels,
// mapped to render pixels) reach the stage inside the browser's event
// handler, as they come, and the outcome of a finger put down or lifted is
// drawn there and then. Each frame runs the due timers and posted work,
// feeds the back key (the history's popstate, with a state kept pushed),
// typing (a DOM input laid over the focused text field, so a phone shows its
// keyboard), and draws the stage, but only when it shows something new: an
// idle page draws nothing, so the phone's GPU and battery rest.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/DesktopDevice.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/RenderStack.h"
#include "platform/sdl/Viewport.h"
#include "platform/ui/PointerTouch.h"
#include "platform/ui/RedrawGate.h"
#include "platform/web/WebServices.h"

union SDL_Event;

namespace mg::ui {
class Stage;
class FontMetrics;
}  // namespace mg::ui

namespace mg::platform {
class RealLoop;
}

namespace mg::platform::web {

class WebFrontEnd {
 public:
  static std::unique_ptr<WebFrontEnd> open(const sdl::DesktopOptions& options, RealLoop& loop, std::string& error);
  ~WebFrontEnd();
  WebFrontEnd(const WebFrontEnd&) = delete;
  WebFrontEnd& operator=(const WebFrontEnd&) = delete;

  const ui::FontMetrics& fontMetrics() const;
  WebDevice& device() { return device_; }
  void setScaleMode(sdl::ScaleMode mode) { scaleMode_ = mode; }
  // Runs when the page is hidden (the moment to make the documents durable).
  void setHiddenHandler(std::function<void()> handler) { hidden_ = std::move(handler); }

  // Hands the stage to the browser's frame callback; returns at once.
  void start(ui::Stage& stage);
  // One frame: input, due work, drawing.
  void frame();

 private:
  WebFrontEnd(const sdl::DesktopOptions& options, RealLoop& loop);
  static int touchFilter(void* self, SDL_Event* event);
  void updateViewport();
  void handleEvent(const void* event);
  void touch(ui::TouchPhase phase, float cssX, float cssY);
  void backKey();
  void syncTextField();
  // Draws the stage when it shows something new (or the canvas changed
  // size); true when it drew.
  bool drawIfChanged();

  sdl::DesktopOptions options_;
  RealLoop& loop_;
  WebDevice device_;
  std::unique_ptr<sdl::RenderStack> drawing_;
  sdl::ScaleMode scaleMode_ = sdl::ScaleMode::Stretch;
  sdl::Viewport viewport_;
  ui::Stage* stage_ = nullptr;
  std::function<void()> hidden_;
  ui::PointerTouch pointer_;
  bool fieldShown_ = false;
  std::string fieldPlace_;
  ui::RedrawGate redraw_;
  int drawnPixelW_ = 0, drawnPixelH_ = 0;
};

}  // namespace mg::platform::web
