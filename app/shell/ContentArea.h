#pragma once
// The logical content area, chosen once before the first screen is drawn from
// the device's model name and its screen size in pixels.
#include <string_view>

namespace mg::app {

enum class ContentScaling {
  Uniform,  // keeps the aspect ratio, the whole area visible and centred
  Stretch,  // fills the screen in both directions
};

struct ContentArea {
  float width = 320;
  float height = 512;
  ContentScaling scaling = ContentScaling::Stretch;

  bool operator==(const ContentArea&) const = default;
};

// First match wins: iPads, tall iPhones, other iPhones, tall screens (height
// over width above 1.72), everything else. A screen of zero width counts as
// not tall rather than dividing by zero.
ContentArea chooseContentArea(std::string_view model, int screenWidthPixels, int screenHeightPixels);

}  // namespace mg::app
