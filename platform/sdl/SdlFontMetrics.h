#pragma once
// Text measuring with the faces that the front end draws with.
//
// Widths are measured once at a large reference size and scaled down to the
// requested size, so a text measures the same whatever the window's scale;
// drawing at the window's pixel size then lands within a pixel of it.
// Without a usable face it measures like the fixed metric.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/ui/FontMetrics.h"

namespace mg::platform::sdl {

class FontLibrary;

class SdlFontMetrics : public ui::FontMetrics {
 public:
  explicit SdlFontMetrics(FontLibrary& fonts) : fonts_(fonts) {}

  float textWidth(std::string_view utf8, const ui::Font& font) const override;
  float lineHeight(const ui::Font& font) const override;

  static constexpr int kReferencePixels = 64;

 private:
  FontLibrary& fonts_;
  ui::FixedFontMetrics fallback_;
  // Widths at the reference size, per face and text; bounded.
  mutable std::map<std::tuple<std::string, bool, std::string>, int, std::less<>> widths_;
};

}  // namespace mg::platform::sdl
