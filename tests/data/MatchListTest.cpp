#include "documents/MatchList.h"

#include <gtest/gtest.h>

namespace mg::app {
namespace {

std::string records(int count, bool finalBar, const std::string& body = "Local;Visitante;1;45;30;25;X") {
  std::string list;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) list += '|';
    list += std::to_string(i) + ";" + body;
  }
  if (finalBar) list += '|';
  return list;
}

TEST(MatchList, CompletenessCountsPiecesNotRecords) {
  struct Case {
    const char* label;
    std::string list;
    std::size_t pieces;
    bool complete;
  } cases[] = {
      {"fifteen records with final bar", records(15, true), 16, true},
      {"fifteen records without final bar", records(15, false), 15, false},
      {"fourteen records with final bar", records(14, true), 15, false},
      {"sixteen records", records(16, true), 17, true},
      {"empty list", "", 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listPieces(c.list).size(), c.pieces) << c.label;
    EXPECT_EQ(isCompleteMatchList(c.list), c.complete) << c.label;
  }
}

TEST(MatchList, EntriesLeaveOutThePieceAfterTheLastBar) {
  EXPECT_EQ(listEntries("a|b|"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(listEntries("a||b|"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(listEntries("a|b"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(listEntries("").empty());
  EXPECT_EQ(matchRecords(records(15, true)).size(), 15u);
  EXPECT_EQ(matchRecords(records(15, true))[14].field(1), "15");
}

TEST(MatchList, ForecastStandsInForLiveRecordsWithoutData) {
  const std::string analisis = "1;A;B;x;50;30;20;1|2;C;D;x;40;30;30;X|";
  struct Case {
    const char* label;
    std::string live;
    std::string expected;
  } cases[] = {
      {"first record of one field", "1|2|", "1;A;B;x;50;30;20;1;;;;|2;C;D;x;40;30;30;X;;;;|"},
      {"first record of three fields", "1;A;B|2;C;D;1|", "1;A;B;x;50;30;20;1;;;;|2;C;D;x;40;30;30;X;;;;|"},
      {"empty live list", "", "1;A;B;x;50;30;20;1;;;;|2;C;D;x;40;30;30;X;;;;|"},
      {"first record of four fields", "1;A;B;c|", "1;A;B;c|"},
      {"live records with data", "1;A;B;c;Fin;;2-1;1|", "1;A;B;c;Fin;;2-1;1|"},
  };
  for (const auto& c : cases) EXPECT_EQ(forecastFallback(c.live, analisis), c.expected) << c.label;
}

TEST(MatchList, FallbackRecordsGainFourEmptyFields) {
  const auto list = forecastFallback("x|", "1;A;B;x;50;30;20;1;b;l;s;bm|");
  const auto recs = matchRecords(list);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].fieldCount(), 16);
  EXPECT_EQ(recs[0].field(5), "50");
}

}  // namespace
}  // namespace mg::app
