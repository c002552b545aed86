#include "app/coupon/model/PredictionRules.h"

#include <gtest/gtest.h>

#include "CouponFixtures.h"

namespace mg::app {
namespace {

using testing::singles;
using testing::with;

TEST(CountMultiples, CountsMatchRowsOnly) {
  struct Case {
    const char* label;
    Prediction prediction;
    Multiples expected;
  } cases[] = {
      {"cleared", Prediction::cleared(), {0, 0}},
      {"singles", singles(), {0, 0}},
      {"two triples three doubles", with(singles(), {{1, "1X2"}, {2, "1X2"}, {3, "1X*"}, {4, "*X2"}, {5, "1*2"}}), {2, 3}},
      {"reduced rows count too", with(singles(), {{1, "1X2R"}, {2, "1X*R"}}), {1, 1}},
      {"rows 15 and 16 do not count", with(singles(), {{15, "012M"}, {16, "01**"}}), {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(countMultiples(c.prediction), c.expected) << c.label;
}

TEST(ToggleSign, RewritesOnlyItsOwnPosition) {
  struct Case {
    const char* before;
    int row;
    char sign;
    const char* after;
  } cases[] = {
      {"***", 1, '1', "1**"},  {"1**", 1, '1', "***"},  {"1**", 3, 'X', "1X*"},
      {"1X*", 14, '2', "1X2"}, {"1**R", 2, '2', "1*2R"}, {"1X2R", 2, 'X', "1*2R"},
      {"****", 15, '0', "0***"}, {"0***", 15, 'M', "0**M"}, {"*1**", 16, '1', "****"},
      {"0***", 16, '2', "0*2*"},
  };
  for (const auto& c : cases) {
    Prediction p = with(Prediction::cleared(), {{c.row, c.before}});
    EXPECT_TRUE(toggleSign(p, c.row, c.sign)) << c.before << " " << c.sign;
    EXPECT_EQ(p.row(c.row), c.after) << c.before << " " << c.sign;
  }
}

TEST(ToggleSign, UnknownRowsAndSignsChangeNothing) {
  Prediction p = Prediction::cleared();
  EXPECT_FALSE(toggleSign(p, 0, '1'));
  EXPECT_FALSE(toggleSign(p, 17, '1'));
  EXPECT_FALSE(toggleSign(p, 1, 'M'));
  EXPECT_FALSE(toggleSign(p, 15, 'X'));
  EXPECT_FALSE(toggleSign(p, 1, 'R'));
  EXPECT_EQ(p, Prediction::cleared());
  // A damaged short row is padded rather than overrun.
  p.row(2) = "";
  EXPECT_TRUE(toggleSign(p, 2, '2'));
  EXPECT_EQ(p.row(2), "**2");
}

TEST(ToggleReduced, AppendsOrRemovesTheMark) {
  Prediction p = with(Prediction::cleared(), {{3, "1X*"}});
  EXPECT_TRUE(toggleReduced(p, 3));
  EXPECT_EQ(p.row(3), "1X*R");
  EXPECT_TRUE(toggleSign(p, 3, '2'));
  EXPECT_EQ(p.row(3), "1X2R");
  EXPECT_TRUE(toggleReduced(p, 3));
  EXPECT_EQ(p.row(3), "1X2");
  EXPECT_FALSE(toggleReduced(p, 15));
  EXPECT_FALSE(toggleReduced(p, 0));
}

}  // namespace
}  // namespace mg::app
