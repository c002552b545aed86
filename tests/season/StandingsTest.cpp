#include "season/Standings.h"

#include <gtest/gtest.h>

#include "RealSeason.h"
#include "season/FixtureParser.h"

namespace mg::season {
namespace {

std::vector<const Match*> everyResult(const League& league) {
  std::vector<const Match*> out;
  for (const Match& m : league.matches)
    if (m.full) out.push_back(&m);
  return out;
}

Match played(const char* home, const char* away, int h, int a) {
  Match m;
  m.home = home;
  m.away = away;
  m.full = Score{h, a};
  return m;
}

TEST(Standings, ThreePointsAWinAndGoalDifferenceBreaksTies) {
  const std::vector<Match> matches = {played("A", "B", 2, 0), played("C", "D", 1, 1), played("B", "C", 3, 0),
                                      played("D", "A", 0, 1)};
  std::vector<const Match*> results;
  for (const Match& m : matches) results.push_back(&m);
  const auto table = computeTable(results, {"A", "B", "C", "D"}, Venue::All);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].club, "A");
  EXPECT_EQ(table[0].points(), 6);
  EXPECT_EQ(table[1].club, "B");  // 3 points, +1
  EXPECT_EQ(table[2].club, "D");  // 1 point, -1
  EXPECT_EQ(table[3].club, "C");  // 1 point, -3
  EXPECT_EQ(table[3].goalsAgainst, 4);

  const auto home = computeTable(results, {"A", "B", "C", "D"}, Venue::Home);
  EXPECT_EQ(home[0].club, "B");  // 3-0 at home beats A's 2-0
  EXPECT_EQ(positionOf(home, "A"), 2);
}

TEST(Standings, MatchesAmongLevelClubsDecideOnceBothLegsArePlayed) {
  // X and Y end level on points; Y has the better goal difference, X won the meetings.
  const std::vector<Match> matches = {played("X", "Y", 1, 0), played("Y", "X", 1, 1), played("Y", "Z", 5, 0),
                                      played("Z", "X", 0, 0), played("Z", "Y", 0, 0)};
  std::vector<const Match*> results;
  for (const Match& m : matches) results.push_back(&m);
  const auto table = computeTable(results, {"Y", "X", "Z"}, Venue::All);
  ASSERT_EQ(table[0].points(), 5);
  ASSERT_EQ(table[1].points(), 5);
  EXPECT_EQ(table[0].club, "X");
  // With only the first leg played, goal difference decides.
  results.erase(results.begin() + 1);
  const auto early = computeTable(results, {"Y", "X", "Z"}, Venue::All);
  ASSERT_EQ(early[0].points(), early[1].points());
  EXPECT_EQ(early[0].club, "Y");
}

TEST(Standings, FinalPrimeraTableOfTheRealSeason) {
  MG_REQUIRE_REAL_SEASON();
  const ParseOutcome out = parseFixtureFile(testing::realFile("1-liga.txt"));
  ASSERT_TRUE(out.ok());
  const League& league = *out.league;
  const auto results = everyResult(league);
  const auto table = computeTable(results, league.clubs, Venue::All);
  ASSERT_EQ(table.size(), 20u);

  struct Expected {
    int position;
    const char* club;
    int points, won, drawn, lost, goalsFor, goalsAgainst;
  };
  const Expected expected[] = {{1, "Real Madrid CF", 95, 29, 8, 1, 87, 26},
                               {2, "FC Barcelona", 85, 26, 7, 5, 79, 44},
                               {3, "Girona FC", 81, 25, 6, 7, 85, 46}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.club);
    const TableRow& row = table[static_cast<std::size_t>(e.position - 1)];
    EXPECT_EQ(row.club, e.club);
    EXPECT_EQ(row.points(), e.points);
    EXPECT_EQ(row.played, 38);
    EXPECT_EQ(row.won, e.won);
    EXPECT_EQ(row.drawn, e.drawn);
    EXPECT_EQ(row.lost, e.lost);
    EXPECT_EQ(row.goalsFor, e.goalsFor);
    EXPECT_EQ(row.goalsAgainst, e.goalsAgainst);
  }
  const int granada = positionOf(table, "Granada CF");
  EXPECT_GE(granada, 19);
  const TableRow& g = table[static_cast<std::size_t>(granada - 1)];
  EXPECT_EQ(g.points(), 21);
  EXPECT_EQ(g.won, 4);
  EXPECT_EQ(g.drawn, 9);
  EXPECT_EQ(g.lost, 25);
  EXPECT_EQ(g.goalsFor, 38);
  EXPECT_EQ(g.goalsAgainst, 79);
}

TEST(Standings, HomeAndAwayTablesAddUpToTheOverallOne) {
  MG_REQUIRE_REAL_SEASON();
  for (const char* file : {"1-liga.txt", "2-liga2.txt"}) {
    SCOPED_TRACE(file);
    const ParseOutcome out = parseFixtureFile(testing::realFile(file));
    ASSERT_TRUE(out.ok());
    const auto results = everyResult(*out.league);
    const auto all = computeTable(results, out.league->clubs, Venue::All);
    const auto home = computeTable(results, out.league->clubs, Venue::Home);
    const auto away = computeTable(results, out.league->clubs, Venue::Away);
    int totalFor = 0, totalAgainst = 0;
    for (const TableRow& row : all) {
      SCOPED_TRACE(row.club);
      const TableRow& h = home[static_cast<std::size_t>(positionOf(home, row.club) - 1)];
      const TableRow& a = away[static_cast<std::size_t>(positionOf(away, row.club) - 1)];
      EXPECT_EQ(h.points() + a.points(), row.points());
      EXPECT_EQ(h.played + a.played, row.played);
      EXPECT_EQ(h.won + a.won, row.won);
      EXPECT_EQ(h.goalsFor + a.goalsFor, row.goalsFor);
      EXPECT_EQ(h.goalsAgainst + a.goalsAgainst, row.goalsAgainst);
      EXPECT_EQ(row.played, 2 * (static_cast<int>(all.size()) - 1));
      totalFor += row.goalsFor;
      totalAgainst += row.goalsAgainst;
    }
    EXPECT_EQ(totalFor, totalAgainst);
  }
}

}  // namespace
}  // namespace mg::season
