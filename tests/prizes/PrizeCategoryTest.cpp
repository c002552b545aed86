// The prize category a column reaches, and the pleno al 15's goal values.
#include <gtest/gtest.h>

#include "common/prizes/PrizeCategory.h"

namespace mg::prizes {
namespace {

struct CategoryCase {
  const char* label;
  int hits;
  bool plenoRight;
  std::optional<PrizeCategory> expected;
};

const CategoryCase kCategoryCases[] = {
    {"14 with the pleno", 14, true, PrizeCategory::Especial},
    {"14 without the pleno", 14, false, PrizeCategory::First},
    {"13 with the pleno: the pleno counts only with 14", 13, true, PrizeCategory::Second},
    {"13", 13, false, PrizeCategory::Second},
    {"12", 12, false, PrizeCategory::Third},
    {"11", 11, true, PrizeCategory::Fourth},
    {"10", 10, false, PrizeCategory::Fifth},
    {"9 wins nothing", 9, true, std::nullopt},
    {"0 wins nothing", 0, false, std::nullopt},
    {"more than 14 is no column", 15, true, std::nullopt},
};

TEST(ColumnCategory, Table) {
  for (const auto& c : kCategoryCases) EXPECT_EQ(columnCategory(c.hits, c.plenoRight), c.expected) << c.label;
}

TEST(ColumnCategory, NamesAndHitsOfEveryCategory) {
  const char* names[] = {"Especial", "1ª", "2ª", "3ª", "4ª", "5ª"};
  const int hits[] = {14, 14, 13, 12, 11, 10};
  for (PrizeCategory category : kPrizeCategories) {
    const auto at = static_cast<std::size_t>(categoryIndex(category));
    EXPECT_EQ(categoryName(category), names[at]);
    EXPECT_EQ(categoryHits(category), hits[at]);
  }
}

struct ScoreCase {
  const char* label;
  const char* score;
  std::optional<Pleno> expected;
};

const ScoreCase kScoreCases[] = {
    {"plain", "2-1", Pleno{'2', '1'}},
    {"three goals are M", "3-0", Pleno{'M', '0'}},
    {"two digits are M", "10-2", Pleno{'M', '2'}},
    {"leading zeros", "02-00", Pleno{'2', '0'}},
    {"blanks around", " 1 - 2 ", Pleno{'1', '2'}},
    {"M written out", "M-M", Pleno{'M', 'M'}},
    {"no dash", "21", std::nullopt},
    {"empty side", "-1", std::nullopt},
    {"not a number", "a-1", std::nullopt},
    {"negative", "1--1", std::nullopt},
    {"lower-case m is not M", "m-1", std::nullopt},
};

TEST(PlenoOfScore, Table) {
  for (const auto& c : kScoreCases) EXPECT_EQ(plenoOfScore(c.score), c.expected) << c.label;
}

struct LineCase {
  const char* label;
  const char* line;
  std::optional<Pleno> expected;
};

const LineCase kLineCases[] = {
    {"characters 15 and 16", "1X21X21X21X21X2M", Pleno{'2', 'M'}},
    {"characters after the 16th ignored", "1X21X21X21X21X01\r", Pleno{'0', '1'}},
    {"a line without pleno characters", "1X21X21X21X21X", std::nullopt},
    {"only character 15", "1X21X21X21X21X1", std::nullopt},
    {"not goal values", "1X21X21X21X21X*3", std::nullopt},
    {"lower-case m", "1X21X21X21X21X0m", std::nullopt},
};

TEST(PlenoOfLine, Table) {
  for (const auto& c : kLineCases) EXPECT_EQ(plenoOfLine(c.line), c.expected) << c.label;
}

TEST(PlenoText, GoalsJoinedByDash) { EXPECT_EQ(plenoText(Pleno{'M', '0'}), "M-0"); }

}  // namespace
}  // namespace mg::prizes
