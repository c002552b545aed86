#include "platform/ui/FontMetrics.h"

namespace mg::ui {

std::size_t codePointCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;  // continuation bytes belong to the code point before
  return n;
}

float FixedFontMetrics::textWidth(std::string_view utf8, const Font& font) const {
  float perChar = font.size * (font.bold ? 0.55f : 0.5f);
  return perChar * static_cast<float>(codePointCount(utf8));
}

float FixedFontMetrics::lineHeight(const Font& font) const { return font.size * 1.2f; }

}  // namespace mg::ui
