#include "app/coupon/model/CouponTexts.h"

#include <gtest/gtest.h>

#include "CouponFixtures.h"

namespace mg::app {
namespace {

TEST(BetTypeText, DescribesEachKind) {
  struct Case {
    const char* code;
    const char* text;
  } cases[] = {
      {"R-12-4-0-9,00€", "[Reducida al 12 4t/0d]"},
      {"C-11-2-1-3,00€", "[Condicionada al 11 2t/1d]"},
      {"SM-0,75€", "[Método Directo]"},
      {"SM", "[Método Directo]"},
      {"sd-sd", "[]"},
      {"Q-1-2-3", "[]"},
      {"", "[]"},
      {"R", "[Reducida al  t/d]"},
  };
  for (const auto& c : cases) EXPECT_EQ(betTypeText(c.code), c.text) << c.code;
}

TEST(HeaderText, NameAndCounts) {
  using testing::singles;
  using testing::with;
  struct Case {
    std::optional<std::string> name;
    Prediction prediction;
    const char* text;
  } cases[] = {
      {"Jugada", Prediction::cleared(), "[Jugada]: 0 Triples / 0 Dobles"},
      {std::nullopt, Prediction::cleared(), "[JUGADA]: 0 Triples / 0 Dobles"},
      {"Mia", with(singles(), {{1, "1X2"}, {2, "1X2"}, {3, "1X*"}, {4, "*X2"}, {5, "1*2R"}}),
       "[Mia]: 2 Triples / 3 Dobles"},
      {"", singles(), "[]: 0 Triples / 0 Dobles"},
  };
  for (const auto& c : cases) EXPECT_EQ(headerText(c.name, c.prediction), c.text);
}

}  // namespace
}  // namespace mg::app
