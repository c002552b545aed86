// A folder of some jornadas of a season, as the bundled sample is: the
// builder writes the range asked for, refuses a range it cannot honour, and
// the checker takes a run of jornadas that need not start at 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "documents/check/DocumentChecker.h"
#include "season/FixtureWriter.h"
#include "season/SeasonBuilder.h"
#include "season/SeasonSimulator.h"
#include "season/check/BuiltFigures.h"

namespace mg::season {
namespace {

TEST(JornadaRange, ReadsARangeOrOneNumber) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> range;
  };
  const Case cases[] = {
      {"19-22", std::pair{19, 22}}, {"21", std::pair{21, 21}}, {"1-38", std::pair{1, 38}},
      {"22-19", std::nullopt},      {"0-3", std::nullopt},      {"19-", std::nullopt},
      {"-5", std::nullopt},         {"", std::nullopt},         {"a-b", std::nullopt},
      {"19-22-25", std::nullopt},   {"+3", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto r = parseJornadaRange(c.text);
    ASSERT_EQ(r.has_value(), c.range.has_value()) << c.text;
    if (r) EXPECT_EQ(std::pair(r->first, r->last), *c.range) << c.text;
  }
}

class PartialFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    SimulationInput in;
    in.seed = 7;
    in.startDay = *parseIsoDate("2025-08-15");
    const SimulatedSeason simulated = simulateSeason(in);
    // The Monday night that ends jornada 20: 21 is the current one.
    LoadOutcome loaded = seasonFromTexts({"1-liga.txt", writeFixtureText(simulated.primera)},
                                         {"2-liga2.txt", writeFixtureText(simulated.segunda)}, {},
                                         *parseIsoMoment("2025-12-15 23:00"));
    ASSERT_TRUE(loaded.season) << loaded.errors.front();
    season = std::move(*loaded.season);
    dir = std::filesystem::temp_directory_path() / ("mg-partial-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::set<std::string> written() const {
    std::set<std::string> names;
    if (!std::filesystem::exists(dir)) return names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }

  SeasonData season;
  std::filesystem::path dir;
};

TEST_F(PartialFolder, HoldsTheRangeTodayAndTheCurrentJornadaAndPassesTheChecker) {
  const WriteOutcome out = writeSeasonDocuments(season, dir.string(), {19, 22});
  ASSERT_TRUE(out.errors.empty()) << out.errors.front();
  EXPECT_EQ(out.currentJornada, 21);
  EXPECT_EQ(written(), (std::set<std::string>{"mg19.json", "mg20.json", "mg21.json", "mg22.json", "live19.json",
                                              "live20.json", "live21.json", "live22.json", "live.json",
                                              "current.json", "current.txt"}));
  const FolderCheck check = checkSeasonFolder(dir.string());
  EXPECT_EQ(check.documents, 10);
  for (const std::string& p : check.problems) ADD_FAILURE() << p;
  for (const std::string& p : checkSeasonFigures(dir.string())) ADD_FAILURE() << p;

  // A gap inside the run is still a fault.
  std::filesystem::remove(dir / "mg20.json");
  const FolderCheck gap = checkSeasonFolder(dir.string());
  EXPECT_EQ(gap.problems, std::vector<std::string>{"mg20.json: missing"});
}

TEST_F(PartialFolder, BothChecksLeaveAloneFilesThatAreNoDocuments) {
  ASSERT_TRUE(writeSeasonDocuments(season, dir.string(), {19, 22}).errors.empty());
  // Names near a document's that the server never serves.
  for (const char* name : {"mgold.json", "live-copy.json", "mg21.json.bak", "current.json~"}) {
    std::ofstream f(dir / name);
    f << "not a document";
  }
  const FolderCheck check = checkSeasonFolder(dir.string());
  EXPECT_EQ(check.documents, 10);
  for (const std::string& p : check.problems) ADD_FAILURE() << p;
  for (const std::string& p : checkSeasonFigures(dir.string())) ADD_FAILURE() << p;
}

TEST_F(PartialFolder, ARangeWithoutTheCurrentJornadaOrPastTheSeasonWritesNothing) {
  struct Case {
    JornadaRange range;
    std::string error;
  };
  const Case cases[] = {
      {{1, 5}, "jornadas 1-5 leave out the current jornada 21"},
      {{22, 30}, "jornadas 22-30 leave out the current jornada 21"},
      {{20, 45}, "jornadas 20-45: the season has 38"},
  };
  for (const Case& c : cases) {
    const WriteOutcome out = writeSeasonDocuments(season, dir.string(), c.range);
    EXPECT_EQ(out.errors, std::vector<std::string>{c.error});
    EXPECT_TRUE(written().empty()) << c.error;
  }
}

}  // namespace
}  // namespace mg::season
