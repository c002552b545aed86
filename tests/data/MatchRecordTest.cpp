#include "documents/MatchRecord.h"

#include <gtest/gtest.h>

namespace mg::app {
namespace {

TEST(MatchRecord, FieldsAreNumberedFromOneAndMissingOnesAreEmpty) {
  MatchRecord r("1;Real Madrid;Betis;1;45;30;25;X;B;L;S;BM");
  EXPECT_EQ(r.fieldCount(), 12);
  EXPECT_EQ(r.field(1), "1");
  EXPECT_EQ(r.field(2), "Real Madrid");
  EXPECT_EQ(r.field(12), "BM");
  EXPECT_EQ(r.field(13), "");
  EXPECT_EQ(r.field(0), "");
  EXPECT_EQ(MatchRecord("").fieldCount(), 1);
  EXPECT_EQ(MatchRecord("a;;b").field(2), "");
}

TEST(MatchRecord, TheTwoTestsForAFinishedMatch) {
  struct Case {
    const char* label;
    const char* record;
    bool coupon;
    bool scrutiny;
  } cases[] = {
      {"Fin as field 6", "1;A;B;;2T;Fin;0-1;2", true, true},
      {"Fin as field 5", "1;A;B;;Fin;;2-2;X", true, true},
      {"in play", "1;A;B;;2T;67';1-0;1", false, false},
      {"not started", "1;A;B;;;;;", false, false},
      // Only the coupon's test takes "Fin" inside a longer state text.
      {"Fin inside field 5", "1;A;B;;Final;;1-0;1", true, false},
      // Only the scrutinizer's test looks at every inner field.
      {"Fin as field 4", "1;A;B;Fin;2T;;1-0;1", false, true},
  };
  for (const auto& c : cases) {
    MatchRecord r(c.record);
    EXPECT_EQ(r.isFinishedForCoupon(), c.coupon) << c.label;
    EXPECT_EQ(r.isFinishedForScrutiny(), c.scrutiny) << c.label;
  }
  MatchRecord finished("1;A;B;;;Fin;0-1;2");
  EXPECT_EQ(finished.field(8), "2");
}

TEST(MatchRecord, GoalsOfMatchFifteen) {
  struct Case {
    const char* field7;
    std::optional<Match15Score> score;
  } cases[] = {
      {"2-1", Match15Score{"2", "1"}},
      {"3-0", Match15Score{"M", "0"}},
      {"0 - 12", Match15Score{"0", "M"}},
      {"00-02", Match15Score{"0", "2"}},
      {"10-3", Match15Score{"M", "M"}},
      {"21", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"a-1", std::nullopt},
      {"1-", std::nullopt},
      {"99999999999999999999-1", Match15Score{"M", "1"}},
  };
  for (const auto& c : cases) {
    const auto got = match15Score(c.field7);
    ASSERT_EQ(got.has_value(), c.score.has_value()) << c.field7;
    if (got) {
      EXPECT_EQ(got->home, c.score->home) << c.field7;
      EXPECT_EQ(got->away, c.score->away) << c.field7;
    }
  }
}

}  // namespace
}  // namespace mg::app
