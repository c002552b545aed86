// The best kept column's hits against the chances engine of the coupon
// editor, which solves a group of rows over its given choices: the kept
// columns found by brute force become one group's choices.
#include <gtest/gtest.h>

#include <bit>

#include "app/coupon/model/CouponChances.h"
#include "common/bets/FilteredBest.h"
#include "tests/filters/FilterFixtures.h"

namespace mg::bets {
namespace {

const std::array<const char*, kFilterRows> kCoupons[] = {
    {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1", "X", "2", "1", "X", "2"},
    {"1", "1X", "X2", "12", "1X2", "1", "1X2", "X", "1X2", "12", "2", "2", "1X", "1"},
    {"1", "1", "X", "2", "2", "1", "X", "X", "1", "2", "1", "1", "X", "2"},
};

TEST(FilteredBest, EqualsTheChancesEngineOverTheKeptColumns) {
  std::mt19937 rng(7);
  for (const auto& rows : kCoupons) {
    const RowMarks marks = test::marksOf(rows);
    int tried = 0;
    for (int trial = 0; trial < 24; ++trial) {
      const RowChances chances = test::randomChances(rng);
      const ColumnFilters filters = test::randomFilters(rng, favouritesOf(chances));
      const auto kept = test::keptByBruteForce(marks, filters);
      const HitChances best = bestHits(FilteredCoupon(marks, filters), marks, chances);
      if (kept.empty()) {
        for (double p : best) EXPECT_EQ(p, 0.0);
        continue;
      }
      ++tried;
      app::MatchOdds odds;
      for (std::size_t r = 0; r < kFilterRows; ++r) odds[r] = chances[r];
      std::vector<app::SignGroup> groups;
      app::SignGroup open;
      for (int r = 0; r < kFilterRows; ++r) {
        if (std::popcount(marks[static_cast<std::size_t>(r)]) > 1) {
          open.rows.push_back(r);
          continue;
        }
        groups.push_back({{r}, {std::string(1, kept[0][static_cast<std::size_t>(r)])}});
      }
      for (const std::string& column : kept) {
        std::string choice;
        for (int r : open.rows) choice += column[static_cast<std::size_t>(r)];
        open.choices.push_back(choice);
      }
      if (!open.rows.empty()) groups.push_back(open);
      const auto reference = app::couponChances(odds, groups, app::PlenoChance{});
      ASSERT_TRUE(reference);
      SCOPED_TRACE(filtersLine(filters));
      for (std::size_t k = 0; k < best.size(); ++k) EXPECT_NEAR(best[k], reference->bestHits[k], 1e-12) << k;
    }
    EXPECT_GT(tried, 4);
  }
}

}  // namespace
}  // namespace mg::bets
