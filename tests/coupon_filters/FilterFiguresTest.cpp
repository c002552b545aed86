// The figures the sheet and the editor show, against brute force over the
// coupon's columns, and the refusals of the shared rule.
#include <gtest/gtest.h>

#include <cmath>

#include "app/coupon/filters/FilterFigures.h"
#include "app/coupon/filters/FilterSteps.h"
#include "common/bets/FilterRule.h"

namespace mg::app {
namespace {

using bets::Condition;

Prediction coupon() {
  Prediction p;
  const char* rows[] = {"1X2", "1X2", "1X*", "*X2", "1X2", "1**", "1X2", "**2", "1X2", "*X*", "1X2", "1*2", "1**", "1X2"};
  for (int r = 1; r <= 14; ++r) p.row(r) = rows[r - 1];
  p.row(15) = "01**";
  p.row(16) = "*1**";
  return p;
}

MatchOdds odds() {
  MatchOdds o;
  for (std::size_t r = 0; r < o.size(); ++r) {
    const double a = 0.2 + 0.03 * static_cast<double>(r), b = 0.25;
    o[r] = {a, b, 1 - a - b};
  }
  return o;
}

TEST(FilterFigures, CountPriceAndSurvivalAgreeWithBruteForce) {
  bets::ColumnFilters filters;
  filters[Condition::Draws] = {true, 2, 4};
  filters[Condition::Changes] = {true, 6, 11};
  filters[Condition::Favourites] = {true, 5, 14};
  const MatchOdds o = odds();
  const FilterFigures figures = filterFigures(coupon(), "SM-0,75€", filters, o);
  ASSERT_TRUE(figures.accepted()) << figures.refusal;

  filters.favourites = forecastFavourites(o);
  const Prediction p = coupon();
  std::uint64_t kept = 0;
  double keptChance = 0, held = 0;
  std::string column(14, '1');
  // Every column of the marked signs, by an odometer over the rows.
  std::function<void(int, double)> walk = [&](int row, double chance) {
    if (row == 14) {
      held += chance;
      if (bets::keepsColumn(filters, column)) {
        ++kept;
        keptChance += chance;
      }
      return;
    }
    for (std::size_t s = 0; s < 3; ++s)
      if (p.row(row + 1)[s] != '*') {
        column[static_cast<std::size_t>(row)] = "1X2"[s];
        walk(row + 1, chance * o[static_cast<std::size_t>(row)][s]);
      }
  };
  walk(0, 1);
  ASSERT_GT(kept, 0u);
  EXPECT_EQ(figures.columns, kept * 2);  // two goal values on row 15
  EXPECT_DOUBLE_EQ(figures.price, static_cast<double>(kept * 2) * 0.75);
  EXPECT_NEAR(figures.survival, keptChance / held, 1e-12);
  // The 1ª is the winning column kept; the Especial adds the pleno, 2 in 16.
  EXPECT_NEAR(figures.bestCategory(PrizeCategory::First), keptChance, 1e-12);
  EXPECT_NEAR(figures.especial, keptChance * 2 / 16, 1e-12);
}

TEST(FilterFigures, RefusesWhatTheServerRefuses) {
  bets::ColumnFilters none;
  none[Condition::Ones] = {true, 14, 14};
  EXPECT_EQ(filterFigures(coupon(), "SM-0,75€", none, odds()).refusal, "Ninguna columna cumple los filtros");
  bets::ColumnFilters some;
  some[Condition::Draws] = {true, 0, 5};
  Prediction reduced = coupon();
  EXPECT_EQ(filterFigures(reduced, "R-13-4-0-6,75€", some, odds()).refusal.empty(), false);
  // The coupon's own checks come first.
  Prediction unfinished = coupon();
  unfinished.row(3) = "***";
  EXPECT_EQ(filterFigures(unfinished, "SM-0,75€", some, odds()).refusal, "Partido 3 sin marcar ");
}

TEST(FilterSteps, StepsStayWithinTheBoundsAndKeepMinAtMostMax) {
  bets::ColumnFilters f;
  EXPECT_FALSE(stepCondition(f, Condition::Draws, FilterEnd::Max, -1)) << "a line that is off does not step";
  toggleCondition(f, Condition::Draws);
  EXPECT_EQ(f[Condition::Draws], (bets::ConditionRange{true, 0, 14}));
  toggleCondition(f, Condition::LongestRun);
  EXPECT_EQ(f[Condition::LongestRun], (bets::ConditionRange{true, 1, 14}));
  const struct {
    const char* label;
    Condition c;
    FilterEnd end;
    int by;
    bool changes;
  } cases[] = {
      {"min below 0", Condition::Draws, FilterEnd::Min, -1, false},
      {"max past 14", Condition::Draws, FilterEnd::Max, 1, false},
      {"run below 1", Condition::LongestRun, FilterEnd::Min, -1, false},
      {"min up", Condition::Draws, FilterEnd::Min, 1, true},
      {"max down", Condition::Draws, FilterEnd::Max, -1, true},
  };
  for (const auto& c : cases) EXPECT_EQ(stepCondition(f, c.c, c.end, c.by), c.changes) << c.label;
  EXPECT_EQ(f[Condition::Draws], (bets::ConditionRange{true, 1, 13}));
  for (int i = 0; i < 20; ++i) stepCondition(f, Condition::Draws, FilterEnd::Min, 1);
  EXPECT_EQ(f[Condition::Draws].min, 13) << "the minimum stops at the maximum";
  toggleCondition(f, Condition::Draws);
  EXPECT_FALSE(f[Condition::Draws].on);
  toggleCondition(f, Condition::Draws);
  EXPECT_EQ(f[Condition::Draws], (bets::ConditionRange{true, 13, 13})) << "switched back on, its range is kept";
}

}  // namespace
}  // namespace mg::app
