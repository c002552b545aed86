#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace mg::ui {
namespace {

std::vector<std::string> lineTexts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

struct LayoutCase {
  const char* label;
  const char* text;
  float wrap;
  std::vector<std::string> lines;
};

// Size 10: every code point is 5 units wide.
TEST(TextLayout, BreaksAtNewlinesAndSpacesAndCutsLongWords) {
  const LayoutCase cases[] = {
      {"empty is one empty line", "", 0, {""}},
      {"no wrap keeps spaces", "  Jornada 7", 0, {"  Jornada 7"}},
      {"newline always breaks", "Error\nJornada no disponible", 0, {"Error", "Jornada no disponible"}},
      {"wrap at spaces", "uno dos tres", 40, {"uno dos", "tres"}},
      {"exact fit stays", "abcd efgh", 45, {"abcd efgh"}},
      {"long word is cut", "abcdefghij", 25, {"abcde", "fghij"}},
      {"cut word shares its last line", "abcdefg hi", 25, {"abcde", "fg hi"}},
      {"accents are one code point", "ñañañ ñ", 25, {"ñañañ", "ñ"}},
      {"empty line kept", "a\n\nb", 0, {"a", "", "b"}},
  };
  FixedFontMetrics m;
  Font f{"default", 10, false};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(lineTexts(layoutText(c.text, f, c.wrap, m)), c.lines);
  }
}

TEST(Text, SizeFollowsLinesAndAlignmentPlacesThem) {
  FixedFontMetrics m;
  Text t(m, "ab\nabcd", TextStyle{Font{"default", 10, false}, Color::black(), TextAlign::Right});
  EXPECT_EQ(t.width(), 20.0f);
  EXPECT_EQ(t.height(), 24.0f);
  EXPECT_EQ(t.lineOffset(0), 10.0f);
  EXPECT_EQ(t.lineOffset(1), 0.0f);
  t.setAlign(TextAlign::Center);
  EXPECT_EQ(t.lineOffset(0), 5.0f);
  t.setWrapWidth(100);
  EXPECT_EQ(t.width(), 100.0f) << "a wrapped text is as wide as its wrap width";
  t.setText("x");
  EXPECT_EQ(t.height(), 12.0f);
}

TEST(FixedFontMetrics, CountsCodePointsNotBytes) {
  FixedFontMetrics m;
  Font f{"default", 10, false};
  EXPECT_EQ(m.textWidth("Peña", f), 20.0f);
  EXPECT_EQ(m.textWidth("€", f), 5.0f);
  f.bold = true;
  EXPECT_FLOAT_EQ(m.textWidth("ab", f), 11.0f);
}

}  // namespace
}  // namespace mg::ui
