// Builds one real season (named by MG_SEASON_UNDER_TEST, inside
// MG_SEASON_DATA_ROOT) with every complete season before it as history, runs
// the checker over every document, and compares the final tables with the
// points the files give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "common/Text.h"
#include "documents/check/DocumentChecker.h"
#include "season/Documents.h"
#include "season/FixtureParser.h"
#include "season/FixtureWriter.h"
#include "season/SeasonBuilder.h"
#include "season/Standings.h"
#include "season/check/BuiltFigures.h"
#include "tests/season/real/RealSeasonInput.h"

namespace mg::season {
namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool complete(const fs::path& dir) { return fs::exists(dir / "1-liga.txt") && fs::exists(dir / "2-liga2.txt"); }

// Top and bottom of each final table, as the files' results give them (level
// clubs split by the league's rules: 2021-22 Segunda, 2023-24 both divisions).
// The 2025-26 Segunda file holds only its first matchdays' results.
struct Ends {
  const char* topClub;
  int topPoints;
  const char* bottomClub;
  int bottomPoints;
};
struct FinalTables {
  Ends primera;
  std::optional<Ends> segunda;  // none where the file lacks most results
};
const std::map<std::string, FinalTables> kFinalTables = {
    {"2012-13", {{"FC Barcelona", 100, "Real Zaragoza", 34}, Ends{"Elche CF", 82, "Xerez CD", 30}}},
    {"2013-14", {{"Club Atlético de Madrid", 90, "Real Betis Balompié", 25}, Ends{"SD Eibar", 71, "Hércules CF", 45}}},
    {"2014-15", {{"FC Barcelona", 94, "Córdoba CF", 20}, Ends{"Real Betis Balompié", 84, "FC Barcelona B", 36}}},
    {"2015-16", {{"FC Barcelona", 91, "Levante UD", 32}, Ends{"Deportivo Alavés", 75, "Athletic Club B", 32}}},
    {"2016-17", {{"Real Madrid CF", 93, "Granada CF", 20}, Ends{"Levante UD", 84, "CD Mirandés", 41}}},
    {"2017-18", {{"FC Barcelona", 93, "Málaga CF", 20}, Ends{"Rayo Vallecano de Madrid", 76, "Sevilla Atlético", 32}}},
    {"2018-19", {{"FC Barcelona", 87, "Rayo Vallecano de Madrid", 32}, Ends{"CA Osasuna", 87, "CF Reus Deportiu", 21}}},
    {"2019-20",
     {{"Real Madrid CF", 87, "RCD Espanyol de Barcelona", 25}, Ends{"SD Huesca", 70, "Real Racing Club de Santander", 33}}},
    {"2020-21", {{"Club Atlético de Madrid", 86, "SD Eibar", 30}, Ends{"RCD Espanyol de Barcelona", 82, "Albacete", 38}}},
    {"2021-22", {{"Real Madrid CF", 86, "Deportivo Alavés", 31}, Ends{"UD Almería", 81, "AD Alcorcón", 29}}},
    {"2023-24", {{"Real Madrid CF", 95, "Granada CF", 21}, Ends{"CD Leganés", 74, "Villarreal CF B", 43}}},
    {"2024-25", {{"FC Barcelona", 88, "Real Valladolid CF", 16}, Ends{"Levante UD", 76, "FC Cartagena", 23}}},
    {"2025-26", {{"FC Barcelona", 94, "Real Oviedo", 29}, std::nullopt}},
};

void expectEnds(const League& league, const Ends& ends) {
  std::vector<const Match*> results;
  for (const Match& m : league.matches)
    if (m.full) results.push_back(&m);
  const auto table = computeTable(results, league.clubs, Venue::All);
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.front().club, ends.topClub);
  EXPECT_EQ(table.front().points(), ends.topPoints);
  EXPECT_EQ(table.back().club, ends.bottomClub);
  EXPECT_EQ(table.back().points(), ends.bottomPoints);
}

TEST(RealSeason, BuildsWithItsHistoryPassesTheCheckerAndEndsWithThePublishedTables) {
  const testing::RealSeasonUnderTest under = testing::realSeasonUnderTest();
  if (under.name.empty()) GTEST_SKIP() << "no real season named";
  ASSERT_TRUE(under.errors.empty()) << under.errors.front();
  const std::string& label = under.label;
  const std::vector<std::string>& earlier = under.earlier;
  const BuildInput& input = under.input;
  const LoadOutcome loaded = loadSeason(input);
  ASSERT_TRUE(loaded.season) << loaded.errors.front();
  const SeasonData& season = *loaded.season;
  for (const std::string& w : loaded.warnings) std::printf("warning: %s\n", w.c_str());
  EXPECT_GE(season.plan.jornadas.size() + loaded.warnings.size(), 38u);
  // A midweek Primera round with no Segunda on its days makes no coupon.
  EXPECT_GE(season.plan.jornadas.size(), 32u);

  const fs::path out = fs::temp_directory_path() / ("mg-real-season-" + std::to_string(::getpid()) + "-" + label);
  fs::remove_all(out);
  const WriteOutcome written = writeSeasonDocuments(season, out.string());
  ASSERT_TRUE(written.errors.empty()) << written.errors.front();
  const FolderCheck check = checkSeasonFolder(out.string());
  EXPECT_EQ(check.documents, static_cast<int>(season.plan.jornadas.size()) * 2 + 2);
  for (const std::string& p : check.problems) ADD_FAILURE() << p;
  for (const std::string& p : checkSeasonFigures(out.string())) ADD_FAILURE() << p;
  fs::remove_all(out);

  // With earlier seasons given, the history tab has meetings of earlier seasons.
  if (!earlier.empty()) {
    const auto history = jornadaDocument(season, season.plan.jornadas.size() - 1)["quiniela"]["ultimas5"].get<std::string>();
    int earlierScores = 0;
    for (const std::string& entry : split(history, '|')) {
      const auto f = split(entry, ';');
      for (std::size_t i = 7; i < f.size(); ++i) earlierScores += f[i] != "-" && !f[i].empty() ? 1 : 0;
    }
    EXPECT_GT(earlierScores, 0) << history;
  }

  const auto tables = kFinalTables.find(label);
  ASSERT_NE(tables, kFinalTables.end()) << "no final table for " << label;
  {
    SCOPED_TRACE("Primera");
    expectEnds(season.primera, tables->second.primera);
  }
  if (tables->second.segunda) {
    SCOPED_TRACE("Segunda");
    expectEnds(season.segunda, *tables->second.segunda);
  }
}

// Written out (as the builder does when it fills in results) and read again,
// each file holds the same matches.
TEST(RealSeason, WrittenOutReadsTheSame) {
  const fs::path root = env("MG_SEASON_DATA_ROOT");
  const std::string name = env("MG_SEASON_UNDER_TEST");
  if (root.empty() || name.empty() || !complete(root / name)) GTEST_SKIP() << "no real season named";
  for (const char* file : {"1-liga.txt", "2-liga2.txt"}) {
    SCOPED_TRACE(file);
    const ParseOutcome read = parseFixtureFile((root / name / file).string());
    ASSERT_TRUE(read.ok()) << read.errors.front();
    const ParseOutcome again = parseFixtureText(writeFixtureText(*read.league), file);
    ASSERT_TRUE(again.ok()) << again.errors.front();
    ASSERT_EQ(again.league->matches.size(), read.league->matches.size());
    std::map<std::pair<int, std::string>, const Match*> byMatchdayAndHome;
    for (const Match& m : again.league->matches) byMatchdayAndHome[{m.matchday, m.home}] = &m;
    for (const Match& m : read.league->matches) {
      const auto found = byMatchdayAndHome.find({m.matchday, m.home});
      ASSERT_NE(found, byMatchdayAndHome.end()) << m.home << " in matchday " << m.matchday;
      const Match& b = *found->second;
      EXPECT_TRUE(b.day == m.day && b.kickoff == m.kickoff && b.away == m.away && b.full == m.full && b.half == m.half)
          << "line " << m.line;
    }
  }
}

}  // namespace
}  // namespace mg::season
