#pragma once
// Rectangles with rounded corners, a vertical gradient and an outline,
// rasterised on the CPU with smooth (anti-aliased) edges into ARGB pixels.
// The renderer keeps the results as textures: the software renderer draws a
// texture much faster than it fills many rows or triangles.
#include <cstdint>
#include <vector>

#include "platform/ui/Color.h"

namespace mg::platform::sdl {

struct ShapeStyle {
  int width = 0, height = 0;  // pixels
  float radius = 0;           // pixels
  float strokeWidth = 0;      // pixels; 0: no outline
  ui::Color top, bottom;      // the fill, top to bottom (equal for a plain color)
  ui::Color stroke;
};

// width * height pixels, row by row, 0xAARRGGBB with straight alpha.
std::vector<std::uint32_t> rasteriseShape(const ShapeStyle& style);

}  // namespace mg::platform::sdl
