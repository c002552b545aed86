#include "platform/sdl/Viewport.h"

#include <algorithm>

namespace mg::platform::sdl {

Viewport Viewport::fit(float contentWidth, float contentHeight, int pixelWidth, int pixelHeight,
                       ScaleMode mode) {
  Viewport v;
  if (contentWidth <= 0 || contentHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return v;
  v.scaleX = static_cast<float>(pixelWidth) / contentWidth;
  v.scaleY = static_cast<float>(pixelHeight) / contentHeight;
  if (mode == ScaleMode::Uniform) {
    float s = std::min(v.scaleX, v.scaleY);
    v.scaleX = v.scaleY = s;
    v.offsetX = (static_cast<float>(pixelWidth) - contentWidth * s) / 2;
    v.offsetY = (static_cast<float>(pixelHeight) - contentHeight * s) / 2;
  }
  return v;
}

}  // namespace mg::platform::sdl
