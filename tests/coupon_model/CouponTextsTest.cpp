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

// The official rows keep their words; a row of ours that the same words
// would describe carries its columns, and one without an official twin does not.
TEST(BetTypeText, TellsOurLookAlikesFromTheOfficialRows) {
  struct Case {
    const char* code;
    const char* text;
  } cases[] = {
      {"R-12-0-11-99,00€", "[Reducida al 12 0t/11d]"},
      {"R-12-0-11-33,00€", "[Reducida al 12 0t/11d (44)]"},
      {"R-13-4-0-6,75€", "[Reducida al 13 4t/0d]"},
      {"R-13-0-3-1,50€", "[Reducida al 13 0t/3d]"},
      {"R-12-0-11-50,00€", "[Reducida al 12 0t/11d]"},  // not in the code book
      {"C-14-4-0-24,00€", "[Condicionada al 14 4t/0d]"},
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
