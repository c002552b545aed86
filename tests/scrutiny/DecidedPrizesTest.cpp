// What a scrutiny's prizes claim for certain: nothing before any result,
// only what the finished rows decide while some are open, everything once
// all fourteen are in.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/scrutiny/model/DecidedPrizes.h"
#include "tests/scrutiny/PrizeColumns.h"

namespace mg::app {
namespace {

using namespace mg::app::testing;

// The prize results with the last `open` rows still without a result.
ScrutinyResults withOpenRows(int open) {
  ScrutinyResults results = resultsOf(kPrizeSigns);
  for (int row = kScoredRows - open + 1; row <= kScoredRows; ++row) results.row(row) = "*";
  return results;
}

TEST(DecidedPrizes, NoneSomeAndAllResults) {
  struct Case {
    const char* label;
    int open;
    bool anyResult, provisional;
    std::array<std::size_t, kPrizeCategoryCount> columns;  // Especial, 1ª to 5ª
  };
  // kPrizeColumnFile spoils its columns' first 0, 1, 2, 3, 4 or 6 signs, so
  // with the last rows open its columns are certain of (14 - open - spoilt).
  const Case cases[] = {
      {"all fourteen in", 0, true, false, {2, 4, 1, 2, 1, 1}},
      {"one open: 13 certain at best", 1, true, true, {0, 0, 4, 1, 2, 1}},
      {"three open", 3, true, true, {0, 0, 0, 0, 4, 1}},
      {"five open: nothing can be certain", 5, true, true, {0, 0, 0, 0, 0, 0}},
      {"no result at all", 14, false, false, {0, 0, 0, 0, 0, 0}},
  };
  const auto file = ColumnFile::inMemory(kPrizeColumnFile);
  for (const Case& c : cases) {
    const ScrutinyResults results = withOpenRows(c.open);
    const DecidedPrizes prizes = decidePrizes(scoreColumnFile(file, results), *file, results, Pleno{'2', 'M'});
    EXPECT_EQ(prizes.openRows, c.open) << c.label;
    EXPECT_EQ(prizes.anyResult(), c.anyResult) << c.label;
    EXPECT_EQ(prizes.provisional(), c.provisional) << c.label;
    EXPECT_EQ(prizes.tally.columns, c.columns) << c.label;
  }
}

TEST(DecidedPrizes, ProvisionalTitleSaysHowManyMatchesAreMissing) {
  EXPECT_EQ(provisionalPrizesText(3), "Premios provisionales: faltan 3 partidos");
  EXPECT_EQ(provisionalPrizesText(1), "Premios provisionales: falta 1 partido");
  EXPECT_EQ(provisionalPrizesText(13), "Premios provisionales: faltan 13 partidos");
}

}  // namespace
}  // namespace mg::app
