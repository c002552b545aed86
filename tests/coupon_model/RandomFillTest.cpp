#include "app/coupon/model/RandomFill.h"

#include <gtest/gtest.h>

#include <deque>

#include "CouponFixtures.h"
#include "app/coupon/model/PredictionRules.h"
#include "platform/headless/FakeDevice.h"

namespace mg::app {
namespace {

// Hands out the given numbers in order and records each range asked for.
struct Draws {
  std::deque<int> values;
  std::vector<std::pair<int, int>> ranges;
  RandomSource source() {
    return [this](int lo, int hi) {
      ranges.emplace_back(lo, hi);
      const int v = values.front();
      values.pop_front();
      return v;
    };
  }
};

Draws draws(int matchValue, int goalValue) {
  Draws d;
  for (int i = 0; i < kMatchRows; ++i) d.values.push_back(matchValue);
  d.values.push_back(goalValue);
  d.values.push_back(goalValue);
  return d;
}

TEST(RandomQuin, MarksOneMoreSignAndKeepsTheRest) {
  struct Case {
    const char* before;
    int drawn;
    const char* after;
  } cases[] = {
      {"1**R", 3, "1*2R"}, {"1**R", 1, "1**R"}, {"***", 2, "*X*"},
      {"1X2", 2, "1X2"},   {"*X*", 1, "1X*"},
  };
  for (const auto& c : cases) {
    Prediction p = Prediction::cleared();
    p.row(1) = c.before;
    Draws d = draws(c.drawn, 1);
    randomQuin(p, d.source());
    EXPECT_EQ(p.row(1), c.after) << c.before << " drawing " << c.drawn;
  }
}

TEST(RandomQuin, GoalRowsAreReplacedWhole) {
  const char* expected[] = {"0***", "*1**", "**2*", "***M"};
  for (int drawn = 1; drawn <= 4; ++drawn) {
    Prediction p = testing::with(Prediction::cleared(), {{15, "012M"}, {16, "01**"}});
    Draws d = draws(1, drawn);
    randomQuin(p, d.source());
    EXPECT_EQ(p.row(15), expected[drawn - 1]);
    EXPECT_EQ(p.row(16), expected[drawn - 1]);
  }
}

TEST(RandomQuin, ACleardCouponBecomesASingleColumn) {
  Prediction p = Prediction::cleared();
  Draws d;
  for (int i = 0; i < kMatchRows; ++i) d.values.push_back(i % 3 + 1);
  d.values.push_back(4);
  d.values.push_back(2);
  randomQuin(p, d.source());
  for (int row = 1; row <= kMatchRows; ++row) EXPECT_EQ(unmarkedCount(p.row(row)), 2) << row;
  EXPECT_EQ(p.row(2), "*X*");
  EXPECT_EQ(p.row(15), "***M");
  EXPECT_EQ(p.row(16), "*1**");
  // One draw per row: 1 to 3 for the matches, 1 to 4 for the goals.
  ASSERT_EQ(d.ranges.size(), 16u);
  EXPECT_EQ(d.ranges[0], std::make_pair(1, 3));
  EXPECT_EQ(d.ranges[15], std::make_pair(1, 4));
}

TEST(RandomQuin, ASourceOutOfRangeIsHeldToIt) {
  Prediction p = Prediction::cleared();
  Draws d = draws(9, -4);
  randomQuin(p, d.source());
  EXPECT_EQ(p.row(1), "**2");
  EXPECT_EQ(p.row(15), "0***");
}

TEST(RandomQuin, DrawsFromTheDevice) {
  platform::FakeDevice device;
  std::vector<int> values(kMatchRows, 2);
  values.push_back(3);
  values.push_back(1);
  device.scriptRandom(values);
  Prediction p = Prediction::cleared();
  randomQuin(p, device);
  EXPECT_EQ(p.row(7), "*X*");
  EXPECT_EQ(p.row(15), "**2*");
  EXPECT_EQ(p.row(16), "0***");
  EXPECT_EQ(device.randomCalls().size(), 16u);
}

}  // namespace
}  // namespace mg::app
