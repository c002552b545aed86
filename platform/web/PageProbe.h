#pragma once
// What the page's scripts may ask of the screen, for the browser tests and
// the benchmarks (tests/web, bench/web): where a visible text or named node
// is, in the page's CSS pixels, and every visible text with its box. The
// canvas alone tells a script nothing about what it shows.
//   Module._mg_web_aim(kind, what)  kind 0 text, 1 name, 2 image; 1 when
//                                   found, the point in Module.mgAim {x, y}
//   Module._mg_web_texts()          JSON of [{text, left, top, right, bottom}]
//                                   left in Module.mgTexts
//   Module._mg_web_layout_faults()  the desktop tour's text layout check on
//                                   the screen; the faults in Module.mgLayoutFaults
//   Module.mgFrames                 frames drawn so far; mgFirstFrameAt,
//                                   mgFrameEnded (performance.now() times of
//                                   drawn frames); mgCallbacks, the frame
//                                   callbacks run, drawn or not; mgMaxFrameMs,
//                                   mgLongFrames (callbacks over 50 ms);
//                                   mgHandlerFrames, frames drawn by a touch's
//                                   event handler (also in mgFrames);
//                                   mgDrawnFrameBegan, when the last drawn
//                                   frame (callback or handler) began
//   Module.mgWork                   {timersMs, drawMs, callbackMs}: the frame
//                                   callbacks' time in the loop's timers and
//                                   tasks, in drawing, and in all (a script
//                                   may reset it); mgLongestWork, that split
//                                   of the longest callback since mgMaxFrameMs
//                                   was reset
namespace mg::ui {
class Stage;
}
namespace mg::platform::sdl {
struct Viewport;
}

namespace mg::platform::web {

// The stage and how content coordinates meet CSS pixels: scale and offset.
void setPageProbe(ui::Stage* stage, float scaleX, float scaleY, float offsetX, float offsetY);
void frameBegins();
// Ends a frame callback; `drawn` when it drew the canvas.
void frameEnds(bool drawn);
// Adds a frame callback's split: its time in the loop's timers, in drawing,
// and in all (milliseconds).
void frameWork(double timersMs, double drawMs, double callbackMs);
// A frame drawn by a touch's event handler, begun with frameBegins().
void frameDrawnInHandler();

}  // namespace mg::platform::web
