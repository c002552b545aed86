#pragma once
// Where the content area lands in the window: a scale per axis and an offset,
// for the two ways the app fits its content to a screen (stretched to fill, or
// uniform with the whole area visible and centred).
#include "platform/ui/Geometry.h"

namespace mg::platform::sdl {

enum class ScaleMode { Stretch, Uniform };

struct Viewport {
  float scaleX = 1, scaleY = 1;
  float offsetX = 0, offsetY = 0;

  static Viewport fit(float contentWidth, float contentHeight, int pixelWidth, int pixelHeight,
                      ScaleMode mode);

  ui::Point toPixels(ui::Point p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
  ui::Point toContent(float px, float py) const {
    return {(px - offsetX) / scaleX, (py - offsetY) / scaleY};
  }
  // Content coordinates to pixels, as a transform of the display tree.
  ui::Affine transform() const { return {scaleX, scaleY, offsetX, offsetY}; }
};

}  // namespace mg::platform::sdl
