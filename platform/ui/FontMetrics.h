#pragma once
// Text measuring behind an interface: SDL_ttf on screen, a fixed metric headless.
#include <string>
#include <string_view>

namespace mg::ui {

struct Font {
  std::string name = "default";  // the renderer maps it to a font file; "default" is a sans face
  float size = 14;               // content units
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Advance width of a run of UTF-8 text on one line, in content units.
  virtual float textWidth(std::string_view utf8, const Font& font) const = 0;
  // Distance from one line's top to the next line's top.
  virtual float lineHeight(const Font& font) const = 0;
};

// Every code point is 0.5 x size wide (0.55 x size in bold) and a line is
// 1.2 x size high: enough to lay out and wrap text the same way on every
// machine, which is what tests need.
class FixedFontMetrics : public FontMetrics {
 public:
  float textWidth(std::string_view utf8, const Font& font) const override;
  float lineHeight(const Font& font) const override;
};

// Number of code points in a UTF-8 string (invalid bytes count one each).
std::size_t codePointCount(std::string_view utf8);

}  // namespace mg::ui
