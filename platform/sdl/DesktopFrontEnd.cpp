#include "platform/sdl/DesktopFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "platform/loop/RealLoop.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/TreeRenderer.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"

namespace mg::platform::sdl {

namespace {
// How often a headless driver's events are looked at while the app sleeps:
// a few times a second costs nothing and keeps a kill signal prompt.
constexpr Millis kHeadlessEventLook = 200;
}

DesktopFrontEnd::DesktopFrontEnd(const DesktopOptions& options, RealLoop& loop)
    : options_(options), loop_(loop), device_(options) {}

DesktopFrontEnd::~DesktopFrontEnd() {
  loop_.setWakeHandler({});
  drawing_.reset();
}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::open(const DesktopOptions& options, RealLoop& loop,
                                                       std::string& error) {
  std::unique_ptr<DesktopFrontEnd> fe(new DesktopFrontEnd(options, loop));
  WindowOptions wo;
  wo.width = options.windowWidth();
  wo.height = options.windowHeight();
  fe->drawing_ = RenderStack::open(wo, options.fonts, options.resources, error);
  if (!fe->drawing_) return nullptr;
  fe->device_.setStopHandler([raw = fe.get()] { raw->stop(); });
  // The headless drivers have no event wait of their own (SDL then polls).
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  fe->driverWaits_ = name != "offscreen" && name != "dummy";
  fe->wakeEvent_ = SDL_RegisterEvents(1);
  if (fe->wakeEvent_ != static_cast<Uint32>(-1)) {
    // Work posted from a download thread wakes the window's event wait.
    loop.setWakeHandler([type = fe->wakeEvent_] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
  return fe;
}

const ui::FontMetrics& DesktopFrontEnd::fontMetrics() const { return drawing_->metrics(); }

void DesktopFrontEnd::updateViewport(ui::Stage& stage) {
  viewport_ = Viewport::fit(stage.contentWidth(), stage.contentHeight(), drawing_->window().pixelWidth(),
                            drawing_->window().pixelHeight(), scaleMode_);
  drawing_->renderer().setViewport(viewport_);
}

void DesktopFrontEnd::renderFrame(ui::Stage& stage) {
  updateViewport(stage);
  drawing_->renderer().drawFrame(stage.root());
}

int DesktopFrontEnd::run(ui::Stage& stage) {
  running_ = true;
  const Millis period = std::max(1, 1000 / std::max(1, options_.framesPerSecond));
  const Millis start = loop_.now();
  // A frame is drawn only when the tree shows something new, at most once a
  // period; in between the thread sleeps until an event, the next timer, the
  // screenshot or the next frame that is owed.
  Millis lastFrame = start - period;
  bool owed = false;
  int exitCode = 0;
  while (running_) {
    Millis now = loop_.now();
    // Touches are mapped with the window's and the content's size of this moment.
    updateViewport(stage);
    owed = owed || redraw_.needsFrame(stage.root());
    if (owed && now - lastFrame >= period) {
      renderFrame(stage);
      drawing_->window().present();
      ++framesPresented_;
      redraw_.drawn();
      lastFrame = now;
      owed = false;
    }
    now = loop_.now();
    std::optional<Millis> wake;
    auto sooner = [&wake](Millis at) { wake = wake ? std::min(*wake, at) : at; };
    if (auto due = loop_.nextTimerDue()) sooner(*due);
    if (options_.screenshot) sooner(start + options_.screenshotAfterMs);
    if (owed) sooner(lastFrame + period);
    SDL_Event e;
    if (waitForEvent(&e, wake ? std::optional<Millis>(*wake - now) : std::nullopt)) {
      handleEvent(&e, stage);
      while (running_ && SDL_PollEvent(&e)) handleEvent(&e, stage);
    }
    if (!running_) break;
    loop_.runDue();
    syncTextInput(stage);
    now = loop_.now();
    if (options_.screenshot && now - start >= options_.screenshotAfterMs) {
      renderFrame(stage);
      std::string error;
      if (!saveScreenshot(drawing_->window().renderer(), *options_.screenshot, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        exitCode = 1;
      }
      break;
    }
  }
  running_ = false;
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
  return exitCode;
}

bool DesktopFrontEnd::waitForEvent(void* event, std::optional<Millis> timeout) {
  auto* e = static_cast<SDL_Event*>(event);
  if (!driverWaits_) {
    // SDL would look for events every millisecond: sleep on the loop
    // instead, which work posted from other threads wakes. Such a driver
    // has no input of its own, but SDL turns SIGTERM and SIGINT into a quit
    // event at its next look, so the sleep is cut into short pieces.
    if (SDL_PollEvent(e) == 1) return true;
    const Millis piece = timeout ? std::min<Millis>(*timeout, kHeadlessEventLook) : kHeadlessEventLook;
    loop_.waitForPost(piece);
    return SDL_PollEvent(e) == 1;
  }
  if (!timeout) return SDL_WaitEvent(e) == 1;
  // Nothing left to wait: only a look at what is queued.
  if (*timeout <= 0) return SDL_PollEvent(e) == 1;
  return SDL_WaitEventTimeout(e, static_cast<int>(std::min<Millis>(*timeout, 1 << 30))) == 1;
}

void DesktopFrontEnd::handleEvent(const void* raw, ui::Stage& stage) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      device_.deliverExit();
      stop();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) touch(ui::TouchPhase::Began, e.button.x, e.button.y, stage);
      break;
    case SDL_MOUSEMOTION:
      if (pointer_.pressed()) touch(ui::TouchPhase::Moved, e.motion.x, e.motion.y, stage);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointer_.pressed()) touch(ui::TouchPhase::Ended, e.button.x, e.button.y, stage);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointer_.pressed()) touch(ui::TouchPhase::Cancelled, -1, -1, stage);
      // The window's pixels are gone or its size changed: draw it again.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        redraw_.invalidate();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.type == SDL_KEYDOWN, e.key.repeat != 0, e.key.keysym.sym, e.key.keysym.scancode, stage);
      break;
    case SDL_TEXTINPUT:
      if (stage.keyboardFocus()) stage.textInput(e.text.text);
      break;
    default:
      break;  // the wake event only ends the wait
  }
}

void DesktopFrontEnd::touch(ui::TouchPhase phase, int px, int py, ui::Stage& stage) {
  // The window's coordinates are the renderer's: high-DPI scaling is not asked for.
  stage.dispatch(pointer_.event(phase, viewport_.toContent(static_cast<float>(px), static_cast<float>(py))));
}

void DesktopFrontEnd::key(bool down, bool repeat, int keycode, int scancode, ui::Stage& stage) {
  if (stage.keyboardFocus() && down) {
    if (keycode == SDLK_BACKSPACE) {
      stage.editKey(ui::EditKey::Backspace);
      return;
    }
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) {
      stage.editKey(ui::EditKey::Enter);
      return;
    }
  }
  if (repeat) return;
  bool back = keycode == SDLK_ESCAPE || keycode == SDLK_AC_BACK || scancode == SDL_SCANCODE_AC_BACK;
  KeyEvent event;
  event.phase = down ? KeyEvent::Phase::Down : KeyEvent::Phase::Up;
  if (back) {
    event.keyName = "back";
  } else {
    std::string name = SDL_GetKeyName(keycode);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    event.keyName = name;
  }
  bool handled = device_.deliverKey(event);
  // What the system does with a back key the app leaves alone: close the app.
  if (back && !down && !handled) {
    device_.deliverExit();
    stop();
  }
}

void DesktopFrontEnd::syncTextInput(ui::Stage& stage) {
  bool wanted = stage.keyboardFocus() != nullptr;
  if (wanted && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!wanted && SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace mg::platform::sdl
