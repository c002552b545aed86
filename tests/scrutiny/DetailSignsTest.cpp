// What the detail shows of a column line: which lines get a row, and the
// mark of each of their first sixteen characters.
#include <gtest/gtest.h>

#include <string>

#include "app/scrutiny/DetailSigns.h"

namespace mg::app {
namespace {

ScrutinyResults results(const std::string& fourteen) {
  auto r = noResults();
  for (int row = 1; row <= 14; ++row) r.row(row) = std::string(1, fourteen[static_cast<std::size_t>(row - 1)]);
  return r;
}

// One letter per character shown: n no result, h hit, m miss.
std::string marks(const std::string& line, const ScrutinyResults& r) {
  std::string text;
  for (const auto& sign : detailSigns(line, r))
    text += sign.mark == SignMark::Hit ? 'h' : sign.mark == SignMark::Miss ? 'm' : 'n';
  return text;
}

std::string shown(const std::string& line) {
  std::string text;
  for (const auto& sign : detailSigns(line, noResults())) text += sign.text;
  return text;
}

TEST(DetailRows, OnlyLinesLongerThanThirteenBytes) {
  EXPECT_FALSE(hasDetailRow(""));
  EXPECT_FALSE(hasDetailRow("1X21X21X21X21"));
  EXPECT_TRUE(hasDetailRow("1X21X21X21X21X"));
  EXPECT_TRUE(hasDetailRow("1X21X21X21X21X01\r"));
}

struct MarksCase {
  const char* label;
  std::string results;
  std::string line;
  std::string marks;
};

const MarksCase kMarks[] = {
    {"fourteen hits then the goals in black", "1X21X21X21X21X", "1X21X21X21X21X01", "hhhhhhhhhhhhhhnn"},
    {"every miss red", "1X21X21X21X21X", "X21X21X21X21X2M0", "mmmmmmmmmmmmmmnn"},
    {"unfinished rows black in every line", "1X2***********", "12222222222222M1", "hmhnnnnnnnnnnnnn"},
    {"lower case x is a miss", "XXXXXXXXXXXXXX", "xXxXxXxXxXxXxX01", "mhmhmhmhmhmhmhnn"},
    {"shorter line shows fewer", "1X21X21X21X21X", "1X21X21X21X21X", "hhhhhhhhhhhhhh"},
    {"characters after the sixteenth not shown", "1X21X21X21X21X", "1X21X21X21X21X01XXXX", "hhhhhhhhhhhhhhnn"},
    {"line-ending carriage return not shown", "1X21X21X21X21X", "1X21X21X21X21X0\r", "hhhhhhhhhhhhhhn"},
};

TEST(DetailSigns, Marks) {
  for (const auto& c : kMarks) EXPECT_EQ(marks(c.line, results(c.results)), c.marks) << c.label;
}

TEST(DetailSigns, PositionsAndTexts) {
  const auto signs = detailSigns("1X21X21X21X21X0M", noResults());
  ASSERT_EQ(signs.size(), 16u);
  for (std::size_t i = 0; i < signs.size(); ++i) EXPECT_EQ(signs[i].position, static_cast<int>(i) + 1);
  EXPECT_EQ(shown("1X21X21X21X21X0M"), "1X21X21X21X21X0M");
}

TEST(DetailSigns, BytesThatAreNotPrintableShowAsQuestionMarks) {
  EXPECT_EQ(shown(std::string("1\0X\t2\xC3\xB1", 7) + "1X21X21X"), "1?X?2??1X21X21X");
}

TEST(DetailSigns, SlotWithAnythingButOneSignIsAMiss) {
  auto r = noResults();
  r.row(1) = "1 ";
  EXPECT_EQ(signMark('1', r.row(1)), SignMark::Miss);
  EXPECT_EQ(signMark('1', "*"), SignMark::NoResult);
  EXPECT_EQ(signMark('*', "1"), SignMark::Miss);
  EXPECT_EQ(signMark('1', "1"), SignMark::Hit);
}

}  // namespace
}  // namespace mg::app
