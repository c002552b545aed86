#include "season/FixtureParser.h"

#include <gtest/gtest.h>

#include "RealSeason.h"

namespace mg::season {
namespace {

const char* kSmall =
    "= Liga de Prueba 2023/24\n"
    "# Teams 4\n"
    "\n"
    "▪ Matchday 1\n"
    "Sat Aug 12\n"
    "  17:00  Club Uno FC        1-2 (0-0)  Club Dos CF\n"
    "         Club Tres           0-0  Club Cuatro\n"
    "Sun Aug 13\n"
    "  21:30  Club Cinco  -  Club Seis\n"
    "\n"
    "▪ Matchday 2\n"
    "Sat Jan 13\n"
    "  18:30  Club Dos CF  3-1 (2-1)  Club Tres\n";

TEST(FixtureParser, ReadsSectionsDaysTimesAndScores) {
  const ParseOutcome out = parseFixtureText(kSmall, "small.txt");
  ASSERT_TRUE(out.ok()) << (out.errors.empty() ? "" : out.errors.front());
  const League& league = *out.league;
  EXPECT_EQ(league.title, "Liga de Prueba 2023/24");
  EXPECT_EQ(league.seasonStartYear, 2023);
  ASSERT_EQ(league.matches.size(), 4u);

  const Match& first = league.matches[0];
  EXPECT_EQ(first.matchday, 1);
  EXPECT_EQ(first.day, *parseIsoDate("2023-08-12"));
  EXPECT_EQ(first.kickoff, 17 * 60);
  EXPECT_EQ(first.home, "Club Uno FC");
  EXPECT_EQ(first.away, "Club Dos CF");
  EXPECT_EQ(first.full, (Score{1, 2}));
  EXPECT_EQ(first.half, (Score{0, 0}));
  EXPECT_EQ(first.line, 6);

  // A line without a time shares the one above; a goalless draw has a goalless half.
  EXPECT_EQ(league.matches[1].kickoff, 17 * 60);
  EXPECT_EQ(league.matches[1].half, (Score{0, 0}));
  // A match to come has no score.
  EXPECT_FALSE(league.matches[2].full.has_value());
  // January belongs to the second year of the season.
  EXPECT_EQ(league.matches[3].day, *parseIsoDate("2024-01-13"));
  EXPECT_EQ(league.matchdayCount(), 2);
  EXPECT_EQ(league.clubs.size(), 6u);
}

struct BadCase {
  const char* label;
  const char* badLine;
  int lineNumber;
  const char* messagePart;
};

class FixtureParserErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FixtureParserErrors, ReportsFileAndLineAndBuildsNothing) {
  const BadCase& c = GetParam();
  std::string text =
      "= Liga de Prueba 2023/24\n"
      "▪ Matchday 1\n"
      "Sat Aug 12\n"
      "  17:00  Club Uno  1-2 (0-0)  Club Dos\n";
  text += c.badLine;
  text += "\n  19:00  Club Tres  1-1 (1-0)  Club Cuatro\n";
  const ParseOutcome out = parseFixtureText(text, "liga.txt");
  EXPECT_FALSE(out.ok());
  ASSERT_FALSE(out.errors.empty());
  const std::string expectedStart = "liga.txt:" + std::to_string(c.lineNumber) + ": ";
  EXPECT_EQ(out.errors.front().rfind(expectedStart, 0), 0u) << out.errors.front();
  EXPECT_NE(out.errors.front().find(c.messagePart), std::string::npos) << out.errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixtureParserErrors,
    ::testing::Values(BadCase{"garbage", "this is not fixture text", 5, "unreadable line"},
                      BadCase{"score", "  18:00  Club Cinco  1:2  Club Seis", 5, "unreadable score"},
                      BadCase{"halftime", "  18:00  Club Cinco  1-2 (3-0)  Club Seis", 5, "unreadable score"},
                      BadCase{"clock", "  25:00  Club Cinco  1-2  Club Seis", 5, "kick-off"},
                      BadCase{"weekday", "Mon Aug 12", 5, "is a Sat"},
                      BadCase{"date", "Thu Feb 30", 5, "no such date"},
                      BadCase{"twice", "  18:00  Club Uno  0-0  Club Seis", 5, "plays twice"},
                      BadCase{"itself", "  18:00  Club Seis  0-0  Club Seis", 5, "cannot play itself"},
                      BadCase{"separator", "  18:00  Club;Seis  0-0  Club Siete", 5, "\";\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FixtureParser, NeedsATitleWithASeasonYear) {
  EXPECT_FALSE(parseFixtureText("▪ Matchday 1\nSat Aug 12\n  17:00  A  1-0  B\n", "x.txt").ok());
  const ParseOutcome noYear = parseFixtureText("= Liga\n▪ Matchday 1\n", "x.txt");
  ASSERT_FALSE(noYear.ok());
  EXPECT_NE(noYear.errors.front().find("x.txt:1: "), std::string::npos);
}

TEST(FixtureParser, MissingFileIsAnError) {
  const ParseOutcome out = parseFixtureFile("/nonexistent/liga.txt");
  EXPECT_FALSE(out.ok());
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_NE(out.errors[0].find("cannot be read"), std::string::npos);
}

TEST(FixtureParser, ReadsTheRealSeasonWhole) {
  MG_REQUIRE_REAL_SEASON();
  const ParseOutcome primera = parseFixtureFile(testing::realFile("1-liga.txt"));
  const ParseOutcome segunda = parseFixtureFile(testing::realFile("2-liga2.txt"));
  ASSERT_TRUE(primera.ok()) << primera.errors.front();
  ASSERT_TRUE(segunda.ok()) << segunda.errors.front();
  EXPECT_EQ(primera.league->matches.size(), 380u);
  EXPECT_EQ(primera.league->clubs.size(), 20u);
  EXPECT_EQ(primera.league->matchdayCount(), 38);
  EXPECT_EQ(segunda.league->matches.size(), 462u);
  EXPECT_EQ(segunda.league->clubs.size(), 22u);
  EXPECT_EQ(segunda.league->matchdayCount(), 42);
  // Postponed matches stand in a later section of their own matchday.
  int matchdayFour = 0;
  for (const Match& m : primera.league->matches) matchdayFour += m.matchday == 4 ? 1 : 0;
  EXPECT_EQ(matchdayFour, 10);
}

}  // namespace
}  // namespace mg::season
