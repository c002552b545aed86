#pragma once
// The desktop program's window and run loop.
//
// It owns the window, the renderer of the display tree, the fonts and the
// desktop device. run() turns window events into touches (the mouse as one
// finger), keys (Escape and the Android back key as "back") and typed text,
// runs the loop's due timers and posted work, and draws the stage when what
// it shows has changed (at most at the frame rate), sleeping otherwise, until the app ends, the window is closed, the back key goes
// unhandled, or the screenshot asked for on the command line is saved.
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/DesktopDevice.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/RenderStack.h"
#include "platform/sdl/Viewport.h"
#include "platform/ui/PointerTouch.h"
#include "platform/ui/RedrawGate.h"
#include "platform/Loop.h"

namespace mg::ui {
class Stage;
class FontMetrics;
}  // namespace mg::ui

namespace mg::platform {
class RealLoop;
}

namespace mg::platform::sdl {

class DesktopFrontEnd {
 public:
  // Opens the window; nullptr and an error text when SDL or the fonts fail.
  static std::unique_ptr<DesktopFrontEnd> open(const DesktopOptions& options, RealLoop& loop,
                                               std::string& error);
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  const ui::FontMetrics& fontMetrics() const;
  DesktopDevice& device() { return device_; }
  const DesktopOptions& options() const { return options_; }
  SdlWindow& window() { return drawing_->window(); }
  TreeRenderer& renderer() { return drawing_->renderer(); }

  // How the content area meets the window: stretched (default) or uniform.
  void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }

  // Returns the process's exit code: 0, or 1 when a screenshot could not be saved.
  int run(ui::Stage& stage);
  // Ends run() at the next turn (from any handler on the app thread).
  void stop() { running_ = false; }
  // Draws one frame of the stage now, without presenting it.
  void renderFrame(ui::Stage& stage);
  // Frames drawn and shown in the window since open().
  long framesPresented() const { return framesPresented_; }

 private:
  DesktopFrontEnd(const DesktopOptions& options, RealLoop& loop);
  void updateViewport(ui::Stage& stage);
  void handleEvent(const void* event, ui::Stage& stage);
  void touch(ui::TouchPhase phase, int px, int py, ui::Stage& stage);
  void key(bool down, bool repeat, int keycode, int scancode, ui::Stage& stage);
  void syncTextInput(ui::Stage& stage);
  // Waits for a window event for at most timeout ms (for ever without one).
  bool waitForEvent(void* event, std::optional<Millis> timeout);

  DesktopOptions options_;
  RealLoop& loop_;
  DesktopDevice device_;
  std::unique_ptr<RenderStack> drawing_;
  ScaleMode scaleMode_ = ScaleMode::Stretch;
  Viewport viewport_;
  bool running_ = false;
  ui::PointerTouch pointer_;
  unsigned wakeEvent_ = 0;
  long framesPresented_ = 0;
  ui::RedrawGate redraw_;
  bool driverWaits_ = true;  // the window system can wait for events without polling
};

}  // namespace mg::platform::sdl
