#pragma once
// The phone-sized offscreen canvas the benchmarks draw on: 320 x 570 units
// at 2 pixels a unit, the software renderer of the offscreen driver.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/OffscreenCanvas.h"

namespace mg::bench {

inline std::unique_ptr<platform::sdl::OffscreenCanvas> openBenchCanvas(std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::sdl::CanvasOptions o;
  o.resources = MG_BUILT_RESOURCE_DIR;
  return platform::sdl::OffscreenCanvas::open(o, error);
}

}  // namespace mg::bench
