#include "documents/LiveDocument.h"

#include <gtest/gtest.h>

#include "common/Limits.h"

namespace mg::app {
namespace {

TEST(LiveDocument, ReadsPartidosAndOptionalFecha) {
  auto doc = LiveDocument::parse(R"({"update":{"partidos":"1;A;B|","fecha":"18:05"}})");
  ASSERT_TRUE(doc) << doc.error;
  EXPECT_EQ(doc->partidos(), "1;A;B|");
  EXPECT_EQ(doc->fecha(), "18:05");

  auto noFecha = LiveDocument::parse(R"({"update":{"partidos":"x"}})");
  ASSERT_TRUE(noFecha);
  EXPECT_EQ(noFecha->fecha(), std::nullopt);

  // Without a text list the document reads as an empty, incomplete list.
  auto noList = LiveDocument::parse(R"({"update":{"partidos":5}})");
  ASSERT_TRUE(noList);
  EXPECT_EQ(noList->partidos(), "");
}

TEST(LiveDocument, UndecodableTextGivesAnError) {
  for (const char* text : {"", "mantenimiento", R"({"quiniela":{}})", R"({"update":"x"})", "[1,2"}) {
    Decoded<LiveDocument> doc;
    EXPECT_NO_THROW(doc = LiveDocument::parse(text)) << text;
    EXPECT_FALSE(doc) << text;
  }
}

// The limits every server document is held to, whatever keys carry the bulk.
TEST(LiveDocument, DocumentsBeyondTheLimitsAreRefused) {
  const auto deep = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const auto withExtra = [](const std::string& extra) {
    return R"({"update":{"partidos":"1;A;B|","x":)" + extra + "}}";
  };
  struct Case {
    const char* label;
    std::string text;
    bool decodes;
  } cases[] = {
      {"at the nesting limit", withExtra(deep(kDocumentMaxNesting - 2)), true},
      {"one level past it", withExtra(deep(kDocumentMaxNesting - 1)), false},
      {"just within the size cap", withExtra("\"" + std::string(kDocumentMaxBytes - 60, 'a') + "\""), true},
      {"one byte past the size cap",
       withExtra("\"" + std::string(kDocumentMaxBytes - withExtra("\"\"").size() + 1, 'a') + "\""), false},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<bool>(LiveDocument::parse(c.text)), c.decodes) << c.label;
}

TEST(LiveDocument, TodayEntriesAndTheirState) {
  const std::string partidos =
      "Real Madrid - Betis|21:00|Primera|0 - 0@"
      "Sevilla - Getafe|67'|Primera|1 - 0|ULGOL Gol de Pérez ULGOL@"
      "Osasuna - Girona|Fin|Primera|2 - 2@"
      "Celta - Alavés|Descanso|Primera|0 - 0|min 45'@"
      "ab@";
  const auto matches = todayMatches(partidos);
  ASSERT_EQ(matches.size(), 4u);  // "ab" and the empty piece are no matches
  EXPECT_EQ(matches[0].firstLine, "Real Madrid - Betis");
  EXPECT_EQ(matches[0].timeOrState, "21:00");
  EXPECT_EQ(matches[0].secondLine, "Primera");
  EXPECT_EQ(matches[0].score, "0 - 0");
  EXPECT_EQ(matches[0].state, TodayMatch::State::NotStarted);
  EXPECT_EQ(matches[0].lastGoal, std::nullopt);
  EXPECT_EQ(matches[1].state, TodayMatch::State::InPlay);
  EXPECT_EQ(matches[1].lastGoal, " Gol de Pérez ");
  EXPECT_EQ(matches[2].state, TodayMatch::State::Finished);
  // A "'" anywhere, also in field 5, means in play.
  EXPECT_EQ(matches[3].state, TodayMatch::State::InPlay);
  EXPECT_EQ(matches[3].lastGoal, std::nullopt);
}

TEST(LiveDocument, FinAnywhereFinishesATodayEntry) {
  EXPECT_EQ(readTodayEntry("Fintástico - B|80'|x|1-1").state, TodayMatch::State::Finished);
  EXPECT_EQ(readTodayEntry("short").timeOrState, "");
}

}  // namespace
}  // namespace mg::app
