#include "platform/web/WebFrontEnd.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

#include "platform/loop/RealLoop.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/TreeRenderer.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "platform/web/PageProbe.h"

// clang-format off
// The back button and gesture are a step back in the history, which SDL
// never sees: one pushed state is kept, and each popstate counts a press.
EM_JS(void, mg_web_watch_history, (), {
  Module.mgBack = 0;
  history.pushState({ mg: 1 }, "");
  window.addEventListener("popstate", function() { Module.mgBack++; history.pushState({ mg: 1 }, ""); });
});
EM_JS(int, mg_web_take_back, (), { var n = Module.mgBack | 0; Module.mgBack = 0; return n; });

// A DOM input over the focused text field: the phone's keyboard types into
// it; what it receives is queued for the app and the input kept empty.
EM_JS(void, mg_web_field_show, (double x, double y, double w, double h, const char* text), {
  var input = document.getElementById("mg-field");
  if (!input) {
    input = document.createElement("input");
    input.id = "mg-field";
    input.type = "text";
    input.autocomplete = "off";
    input.setAttribute("autocapitalize", "off");
    input.style.cssText = "position:absolute;opacity:0.01;border:0;padding:0;margin:0;background:transparent;" +
                          "color:transparent;caret-color:transparent;font-size:16px;outline:none;z-index:2";
    Module.mgTyped = [];
    input.addEventListener("input", function() {
      if (input.value.length) Module.mgTyped.push(input.value);
      input.value = "";
    });
    input.addEventListener("keydown", function(e) {
      if (e.key === "Backspace") { Module.mgTyped.push(String.fromCharCode(8)); e.preventDefault(); }
      else if (e.key === "Enter") { Module.mgTyped.push(String.fromCharCode(10)); e.preventDefault(); }
      e.stopPropagation();
    });
    document.body.appendChild(input);
  }
  var canvas = Module.canvas.getBoundingClientRect();
  input.style.left = (canvas.left + window.scrollX + x) + "px";
  input.style.top = (canvas.top + window.scrollY + y) + "px";
  input.style.width = w + "px";
  input.style.height = h + "px";
  input.style.display = "block";
  if (document.activeElement !== input) input.focus({ preventScroll: true });
});
EM_JS(void, mg_web_field_hide, (), {
  var input = document.getElementById("mg-field");
  if (input) { input.blur(); input.style.display = "none"; }
});
// The next typed piece: "\b" a backspace, "\n" enter; empty when none.
EM_JS(char*, mg_web_field_take, (), {
  var q = Module.mgTyped || [];
  if (!q.length) return 0;
  var s = q.shift();
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

namespace mg::platform::web {

namespace {

void frameCallback(void* self) { static_cast<WebFrontEnd*>(self)->frame(); }

bool isTouch(const SDL_Event& e) {
  return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
}
}  // namespace

int WebFrontEnd::touchFilter(void* self, SDL_Event* event) {
  // SDL hands the page's touch and mouse events over inside the browser's own
  // event handler: dispatched here, a link or the file chooser a tap opens is
  // opened from the tap itself, which no pop-up blocker stops. In the next
  // frame it would be too late.
  auto* fe = static_cast<WebFrontEnd*>(self);
  // Before the first frame the viewport is not known: the frame takes them.
  if (!fe->stage_ || fe->drawnPixelW_ == 0 || !isTouch(*event)) return 1;
  if (event->type != SDL_MOUSEMOTION) frameBegins();
  fe->handleEvent(event);
  // What a finger put down or lifted changed is drawn at once, from its own
  // event handler, ready for the compositor's next frame: waiting for the
  // next frame callback costs up to a frame period (Chromium hands a tap
  // over just after a frame), more when that callback has due timers or a
  // scrutiny slice to run before it draws. A finger's moves come once a
  // frame anyway and are drawn by it.
  if (event->type != SDL_MOUSEMOTION && fe->drawIfChanged()) frameDrawnInHandler();
  return 0;  // handled: not queued for the frame
}

WebFrontEnd::WebFrontEnd(const sdl::DesktopOptions& options, RealLoop& loop)
    : options_(options), loop_(loop), device_(options) {}

WebFrontEnd::~WebFrontEnd() {
  SDL_SetEventFilter(nullptr, nullptr);
  drawing_.reset();
}

std::unique_ptr<WebFrontEnd> WebFrontEnd::open(const sdl::DesktopOptions& options, RealLoop& loop,
                                               std::string& error) {
  std::unique_ptr<WebFrontEnd> fe(new WebFrontEnd(options, loop));
  // Keys reach SDL only while the canvas has the focus, so typing into the
  // DOM field is not heard twice.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  sdl::WindowOptions wo;
  wo.width = options.windowWidth();
  wo.height = options.windowHeight();
  wo.highDpi = true;
  fe->drawing_ = sdl::RenderStack::open(wo, options.fonts, options.resources, error);
  if (!fe->drawing_) return nullptr;
  mg_web_watch_history();
  SDL_SetEventFilter(&WebFrontEnd::touchFilter, fe.get());
  return fe;
}

const ui::FontMetrics& WebFrontEnd::fontMetrics() const { return drawing_->metrics(); }

void WebFrontEnd::start(ui::Stage& stage) {
  stage_ = &stage;
  // 0: at the browser's own frame rate (requestAnimationFrame); no return.
  emscripten_set_main_loop_arg(frameCallback, this, 0, 0);
}

void WebFrontEnd::updateViewport() {
  viewport_ = sdl::Viewport::fit(stage_->contentWidth(), stage_->contentHeight(), drawing_->window().pixelWidth(),
                                 drawing_->window().pixelHeight(), scaleMode_);
  drawing_->renderer().setViewport(viewport_);
}

void WebFrontEnd::frame() {
  if (!stage_) return;
  const double began = emscripten_get_now();
  frameBegins();
  updateViewport();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(&e);
  for (int n = mg_web_take_back(); n > 0; --n) backKey();
  while (char* piece = mg_web_field_take()) {
    std::string text(piece);
    std::free(piece);
    if (!stage_->keyboardFocus()) continue;
    if (text == "\b") stage_->editKey(ui::EditKey::Backspace);
    else if (text == "\n") stage_->editKey(ui::EditKey::Enter);
    else stage_->textInput(text);
  }
  const double timersBegan = emscripten_get_now();
  loop_.runDue();
  const double timersEnded = emscripten_get_now();
  syncTextField();
  updateViewport();
  const double drawBegan = emscripten_get_now();
  const bool draws = drawIfChanged();
  const double drawEnded = emscripten_get_now();
  // Content coordinates to CSS pixels, for the page's scripts.
  int winW = 1, winH = 1;
  SDL_GetWindowSize(drawing_->window().window(), &winW, &winH);
  const float cx = static_cast<float>(std::max(1, winW)) / static_cast<float>(std::max(1, drawing_->window().pixelWidth()));
  const float cy = static_cast<float>(std::max(1, winH)) / static_cast<float>(std::max(1, drawing_->window().pixelHeight()));
  setPageProbe(stage_, viewport_.scaleX * cx, viewport_.scaleY * cy, viewport_.offsetX * cx, viewport_.offsetY * cy);
  frameWork(timersEnded - timersBegan, drawEnded - drawBegan, emscripten_get_now() - began);
  frameEnds(draws);
}

bool WebFrontEnd::drawIfChanged() {
  // A canvas of another size lost what it showed.
  const int pixelW = drawing_->window().pixelWidth(), pixelH = drawing_->window().pixelHeight();
  if (pixelW != drawnPixelW_ || pixelH != drawnPixelH_) redraw_.invalidate();
  if (!redraw_.needsFrame(stage_->root())) return false;
  drawing_->renderer().drawFrame(stage_->root());
  drawing_->window().present();
  redraw_.drawn();
  drawnPixelW_ = pixelW;
  drawnPixelH_ = pixelH;
  return true;
}

void WebFrontEnd::handleEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) touch(ui::TouchPhase::Began, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (pointer_.pressed()) touch(ui::TouchPhase::Moved, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointer_.pressed()) touch(ui::TouchPhase::Ended, e.button.x, e.button.y);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointer_.pressed()) touch(ui::TouchPhase::Cancelled, -1, -1);
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN && hidden_) hidden_();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        redraw_.invalidate();
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_ESCAPE) backKey();
      break;
    default:
      break;
  }
}

void WebFrontEnd::touch(ui::TouchPhase phase, float cssX, float cssY) {
  // Events come in CSS pixels; the renderer draws in device pixels.
  int winW = 1, winH = 1;
  SDL_GetWindowSize(drawing_->window().window(), &winW, &winH);
  const float sx = static_cast<float>(drawing_->window().pixelWidth()) / static_cast<float>(std::max(1, winW));
  const float sy = static_cast<float>(drawing_->window().pixelHeight()) / static_cast<float>(std::max(1, winH));
  stage_->dispatch(pointer_.event(phase, viewport_.toContent(cssX * sx, cssY * sy)));
}

void WebFrontEnd::backKey() {
  // A tab cannot be closed by the page: a back key the app leaves alone does nothing.
  KeyEvent down;
  down.keyName = "back";
  down.phase = KeyEvent::Phase::Down;
  device_.deliverKey(down);
  KeyEvent up = down;
  up.phase = KeyEvent::Phase::Up;
  device_.deliverKey(up);
}

void WebFrontEnd::syncTextField() {
  ui::TextField* field = stage_->keyboardFocus();
  if (!field) {
    if (fieldShown_) mg_web_field_hide();
    fieldShown_ = false;
    return;
  }
  // The field's box in CSS pixels of the canvas.
  const auto box = field->worldBounds();
  int winW = 1, winH = 1;
  SDL_GetWindowSize(drawing_->window().window(), &winW, &winH);
  const float sx = static_cast<float>(std::max(1, winW)) / static_cast<float>(drawing_->window().pixelWidth());
  const float sy = static_cast<float>(std::max(1, winH)) / static_cast<float>(drawing_->window().pixelHeight());
  const ui::Point a = viewport_.toPixels({box.left, box.top});
  const ui::Point b = viewport_.toPixels({box.right, box.bottom});
  std::string place = std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(b.x) + "," +
                      std::to_string(b.y);
  if (fieldShown_ && place == fieldPlace_) return;
  fieldPlace_ = place;
  fieldShown_ = true;
  mg_web_field_show(a.x * sx, a.y * sy, (b.x - a.x) * sx, (b.y - a.y) * sy, field->text().c_str());
}

}  // namespace mg::platform::web
