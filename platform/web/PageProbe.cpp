#include "platform/web/PageProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/Find.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "tools/tour/TextLayoutCheck.h"

// clang-format off
EM_JS(void, mg_probe_set_aim, (double x, double y), { Module.mgAim = { x: x, y: y }; });
EM_JS(void, mg_probe_set_texts, (const char* json), { Module.mgTexts = JSON.parse(UTF8ToString(json)); });
EM_JS(void, mg_probe_set_faults, (const char* json), { Module.mgLayoutFaults = JSON.parse(UTF8ToString(json)); });
EM_JS(void, mg_probe_frame_begin, (), { Module.mgFrameBegan = performance.now(); });
// Frames drawn, when the first and the last drawn ended, the callbacks run,
// the longest callback and those over 50 ms (a script may reset
// mgMaxFrameMs and mgLongFrames). A callback that draws nothing still
// counts for its length: it may have scored a slice of a scrutiny.
EM_JS(void, mg_probe_frame, (int drawn), {
  var now = performance.now();
  Module.mgCallbacks = (Module.mgCallbacks | 0) + 1;
  if (drawn) {
    Module.mgFrames = (Module.mgFrames | 0) + 1;
    if (Module.mgFrames === 1) Module.mgFirstFrameAt = now;
    Module.mgFrameEnded = now;
    Module.mgDrawnFrameBegan = Module.mgFrameBegan;
  }
  var took = now - (Module.mgFrameBegan || now);
  // The split of the longest callback (mgLongestWork), reset with mgMaxFrameMs.
  if (took > (Module.mgMaxFrameMs || 0)) Module.mgLongestWork = Module.mgLastWork;
  Module.mgMaxFrameMs = Math.max(Module.mgMaxFrameMs || 0, took);
  if (took > 50) Module.mgLongFrames = (Module.mgLongFrames | 0) + 1;
});
// Where the frame callbacks' time went, summed since a script last reset
// Module.mgWork: the loop's due timers and tasks (a scrutiny's scoring),
// the drawing, and the whole callbacks.
EM_JS(void, mg_probe_work, (double timersMs, double drawMs, double callbackMs), {
  var w = Module.mgWork || (Module.mgWork = { timersMs: 0, drawMs: 0, callbackMs: 0 });
  w.timersMs += timersMs;
  w.drawMs += drawMs;
  w.callbackMs += callbackMs;
  Module.mgLastWork = { timersMs: timersMs, drawMs: drawMs, callbackMs: callbackMs, endedAt: performance.now() };
  // Each callback in turn, where a script set Module.mgFrameLog to a list.
  if (Module.mgFrameLog) Module.mgFrameLog.push(Module.mgLastWork);
});
// A frame drawn by a touch's own event handler, outside the frame callback.
EM_JS(void, mg_probe_handler_frame, (), {
  Module.mgFrames = (Module.mgFrames | 0) + 1;
  Module.mgHandlerFrames = (Module.mgHandlerFrames | 0) + 1;
  Module.mgFrameEnded = performance.now();
  Module.mgDrawnFrameBegan = Module.mgFrameBegan;
});
// clang-format on

namespace mg::platform::web {

namespace {
struct Probe {
  ui::Stage* stage = nullptr;
  float sx = 1, sy = 1, ox = 0, oy = 0;
} probe;
}  // namespace

void setPageProbe(ui::Stage* stage, float scaleX, float scaleY, float offsetX, float offsetY) {
  probe = {stage, scaleX, scaleY, offsetX, offsetY};
}

void frameBegins() { mg_probe_frame_begin(); }

void frameEnds(bool drawn) { mg_probe_frame(drawn ? 1 : 0); }

void frameWork(double timersMs, double drawMs, double callbackMs) { mg_probe_work(timersMs, drawMs, callbackMs); }

void frameDrawnInHandler() { mg_probe_handler_frame(); }

}  // namespace mg::platform::web

using mg::platform::web::probe;

extern "C" EMSCRIPTEN_KEEPALIVE int mg_web_aim(int kind, const char* what) {
  if (!probe.stage || !what) return 0;
  mg::ui::Node* node = kind == 0   ? mg::ui::findVisibleText(*probe.stage, what)
                       : kind == 1 ? mg::ui::findVisibleByName(*probe.stage, what)
                                   : mg::ui::findVisibleImage(*probe.stage, what);
  if (!node) return 0;
  auto point = mg::ui::aimPoint(*probe.stage, *node);
  if (!point) return 0;
  mg_probe_set_aim(point->x * probe.sx + probe.ox, point->y * probe.sy + probe.oy);
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int mg_web_texts() {
  if (!probe.stage) return 0;
  auto texts = mg::ui::findAllVisible(*probe.stage, [](const mg::ui::Node& n) {
    auto* t = dynamic_cast<const mg::ui::Text*>(&n);
    return t && !t->text().empty();
  });
  nlohmann::json list = nlohmann::json::array();
  for (auto* node : texts) {
    const auto box = node->worldBounds();
    list.push_back({{"text", static_cast<mg::ui::Text*>(node)->text()},
                    {"left", box.left * probe.sx + probe.ox},
                    {"top", box.top * probe.sy + probe.oy},
                    {"right", box.right * probe.sx + probe.ox},
                    {"bottom", box.bottom * probe.sy + probe.oy}});
  }
  const std::string json = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  mg_probe_set_texts(json.c_str());
  return static_cast<int>(list.size());
}

// The desktop tour's layout check on what the page shows now.
extern "C" EMSCRIPTEN_KEEPALIVE int mg_web_layout_faults() {
  if (!probe.stage) return 0;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& fault : mg::tour::textLayoutFaults(*probe.stage)) list.push_back(fault.what);
  const std::string json = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  mg_probe_set_faults(json.c_str());
  return static_cast<int>(list.size());
}
