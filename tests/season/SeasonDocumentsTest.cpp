#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/Text.h"

#include "RealSeason.h"
#include "documents/check/DocumentChecker.h"
#include "season/Documents.h"
#include "season/SeasonBuilder.h"
#include "season/check/BuiltFigures.h"

namespace mg::season {
namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream b;
  b << in.rdbuf();
  return b.str();
}

struct RealTexts {
  std::pair<std::string, std::string> primera, segunda;
};

RealTexts realTexts() {
  return {{"1-liga.txt", readText(testing::realFile("1-liga.txt"))},
          {"2-liga2.txt", readText(testing::realFile("2-liga2.txt"))}};
}

SeasonData realSeasonAt(const char* asOf, const RealTexts& texts) {
  LoadOutcome loaded = seasonFromTexts(texts.primera, texts.segunda, {}, *parseIsoMoment(asOf));
  EXPECT_TRUE(loaded.season.has_value()) << (loaded.errors.empty() ? "" : loaded.errors.front());
  return std::move(*loaded.season);
}

std::filesystem::path freshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("mg-season-test-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  return dir;
}

struct Moment_ {
  const char* label;
  const char* asOf;
  int currentJornada;
};

class RealSeasonFolder : public ::testing::TestWithParam<Moment_> {};

TEST_P(RealSeasonFolder, EveryDocumentOfEveryJornadaPassesTheChecker) {
  MG_REQUIRE_REAL_SEASON();
  const Moment_& c = GetParam();
  const SeasonData season = realSeasonAt(c.asOf, realTexts());
  // Its three midweek rounds (Segunda rests on those days) make no coupon.
  ASSERT_EQ(season.plan.jornadas.size(), 35u);
  const auto dir = freshDir(c.label);
  const WriteOutcome written = writeSeasonDocuments(season, dir.string());
  ASSERT_TRUE(written.errors.empty()) << written.errors.front();
  EXPECT_EQ(written.currentJornada, c.currentJornada);
  EXPECT_EQ(readText((dir / "current.txt").string()), std::to_string(c.currentJornada) + "\n");
  EXPECT_EQ(readText((dir / "current.json").string()),
            readText((dir / ("mg" + std::to_string(c.currentJornada) + ".json")).string()));
  const FolderCheck check = checkSeasonFolder(dir.string());
  EXPECT_EQ(check.documents, 35 * 2 + 2);
  for (const std::string& p : check.problems) ADD_FAILURE() << p;
  for (const std::string& p : checkSeasonFigures(dir.string())) ADD_FAILURE() << p;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AsOf, RealSeasonFolder,
                         ::testing::Values(Moment_{"before", "2023-08-01 12:00", 1},
                                           Moment_{"midseason", "2024-03-02 19:00", 25},
                                           Moment_{"after", "2024-07-01 12:00", 35}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SeasonDocuments, EachJornadaHasFifteenRowsWithoutAClubTwiceAndTheBestPlacedPairLast) {
  MG_REQUIRE_REAL_SEASON();
  const SeasonData season = realSeasonAt("2024-07-01 12:00", realTexts());
  for (const JornadaPlan& j : season.plan.jornadas) {
    SCOPED_TRACE("jornada " + std::to_string(j.number));
    ASSERT_EQ(j.rows.size(), 15u);
    std::set<std::string> clubs;
    for (const CouponRow& r : j.rows) {
      EXPECT_TRUE(clubs.insert(r.match->home).second);
      EXPECT_TRUE(clubs.insert(r.match->away).second);
      EXPECT_GE(r.match->start(), j.knowledgeCutoff);
    }
    EXPECT_EQ(j.rows.back().division, Division::Primera);
    EXPECT_EQ(j.rows.back().match->matchday, j.primeraMatchday);
  }
}

TEST(SeasonDocuments, LiveRecordsFollowTheAsOfMoment) {
  MG_REQUIRE_REAL_SEASON();
  const RealTexts texts = realTexts();
  // Jornada 25 opened on Friday 1 March 2024; on Saturday at 19:00 some rows are
  // over, two are in their first half and the rest are still to come.
  const SeasonData season = realSeasonAt("2024-03-02 19:00", texts);
  const auto live = jornadaLiveDocument(season, 24)["update"]["partidos"].get<std::string>();
  const auto records = mg::split(live, '|');
  ASSERT_EQ(records.size(), 16u);
  int finished = 0, inPlay = 0, toCome = 0;
  for (int k = 0; k < 15; ++k) {
    const auto f = mg::split(records[static_cast<std::size_t>(k)], ';');
    ASSERT_EQ(f.size(), 8u) << records[static_cast<std::size_t>(k)];
    if (f[4] == "Fin") {
      ++finished;
      EXPECT_FALSE(f[6].empty());
    } else if (f[4].find('\'') != std::string::npos) {
      ++inPlay;
    } else {
      ++toCome;
      EXPECT_TRUE(f[6].empty());
      EXPECT_TRUE(f[7].empty());
    }
  }
  EXPECT_GT(finished, 0);
  EXPECT_GT(inPlay, 0);
  EXPECT_GT(toCome, 0);
  // Before its first kick-off a jornada's records carry no live fields.
  const auto waiting = jornadaLiveDocument(season, 25)["update"]["partidos"].get<std::string>();
  EXPECT_EQ(mg::split(mg::split(waiting, '|')[0], ';').size(), 3u);
  EXPECT_EQ(jornadaDocument(season, 25)["quiniela"]["status"], "open");
  EXPECT_EQ(jornadaDocument(season, 24)["quiniela"]["status"], "closed");
}

// Replaces the score of the match line that starts with the given text.
std::string withScore(std::string text, const std::string& lineStart, const std::string& newScore) {
  const auto at = text.find(lineStart);
  EXPECT_NE(at, std::string::npos) << lineStart;
  const auto end = text.find('\n', at);
  std::string line = text.substr(at, end - at);
  // "  HH:MM  Home  score  Away": the score is the second wide part after the time.
  auto scoreStart = line.find("  ", 9);
  scoreStart = line.find_first_not_of(' ', scoreStart);
  const auto scoreEnd = line.find("  ", scoreStart);
  line.replace(scoreStart, scoreEnd - scoreStart, newScore);
  return text.replace(at, end - at, line);
}

TEST(SeasonDocuments, NoLaterResultLeaksIntoAJornada) {
  MG_REQUIRE_REAL_SEASON();
  const RealTexts texts = realTexts();
  const char* asOf = "2024-07-01 12:00";
  const SeasonData original = realSeasonAt(asOf, texts);
  // Jornada 25 (index 24) begins on 1 March 2024.
  const auto before = jornadaDocument(original, 24).dump();

  struct Change {
    const char* label;
    std::string primeraLine;  // start of the line whose score changes
    bool changesJornada25;
  };
  const Change changes[] = {
      // A match of jornada 25 itself, then one of the last matchday.
      {"own match", "  21:00  Valencia CF              2-2", false},
      {"last matchday", "  21:00  Sevilla FC               1-2 (1-1)  FC Barcelona", false},
      // A result known before the jornada must show, or the test could not fail.
      {"earlier match", "  21:00  Real Madrid CF           1-0 (0-0)  Sevilla FC", true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.label);
    RealTexts changed = texts;
    changed.primera.second = withScore(texts.primera.second, c.primeraLine, "9-9");
    ASSERT_NE(changed.primera.second, texts.primera.second);
    const SeasonData altered = realSeasonAt(asOf, changed);
    const auto after = jornadaDocument(altered, 24).dump();
    if (c.changesJornada25)
      EXPECT_NE(before, after);
    else
      EXPECT_EQ(before, after);
  }
}

TEST(SeasonDocuments, NothingIsWrittenWhenAFileDoesNotRead) {
  const auto dir = freshDir("broken");
  BuildInput input;
  input.primeraFile = "/nonexistent/1-liga.txt";
  input.segundaFile = "/nonexistent/2-liga2.txt";
  const LoadOutcome loaded = loadSeason(input);
  EXPECT_FALSE(loaded.season.has_value());
  EXPECT_EQ(loaded.errors.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace mg::season
