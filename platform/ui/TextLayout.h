#pragma once
// Breaking a text into lines: at every "\n", and at spaces to fit a wrap width.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontMetrics.h"

namespace mg::ui {

struct TextLine {
  std::string text;
  float width = 0;
};

// wrapWidth 0 breaks only at "\n". A word wider than the wrap width is cut
// between code points. Never returns an empty vector: an empty text is one
// empty line.
std::vector<TextLine> layoutText(std::string_view utf8, const Font& font, float wrapWidth,
                                 const FontMetrics& metrics);

}  // namespace mg::ui
