// The prize categories of a scrutiny, and the pleno result read from the
// documents the other results come from.
#include <gtest/gtest.h>

#include <string>

#include "app/scrutiny/model/PlenoResult.h"
#include "app/scrutiny/model/PrizeTally.h"
#include "platform/headless/TempFolders.h"
#include "tests/scrutiny/PrizeColumns.h"
#include "tests/scrutiny/ScrutinyDocuments.h"

namespace mg::app {
namespace {

using namespace mg::app::testing;

const std::string& kSigns = kPrizeSigns;

struct LineCase {
  const char* label;
  std::string line;
  std::optional<PrizeCategory> expected;
};

TEST(LineCategory, AgainstResultsAndPleno) {
  const ScrutinyResults results = resultsOf(kSigns);
  const Pleno pleno{'2', 'M'};
  const LineCase cases[] = {
      {"14 and the pleno", missing(0, "2M"), PrizeCategory::Especial},
      {"14 and another pleno", missing(0, "2-"), PrizeCategory::First},
      {"14 and a pleno one goal off", missing(0, "22"), PrizeCategory::First},
      {"14 without pleno characters", missing(0, ""), PrizeCategory::First},
      {"13 and the pleno: no Especial", missing(1, "2M"), PrizeCategory::Second},
      {"12", missing(2, "2M"), PrizeCategory::Third},
      {"11", missing(3, "00"), PrizeCategory::Fourth},
      {"10", missing(4, "00"), PrizeCategory::Fifth},
      {"9", missing(5, "2M"), std::nullopt},
      {"lower-case x misses", "1x21X21X21X21X2M", PrizeCategory::Second},
  };
  for (const auto& c : cases) EXPECT_EQ(lineCategory(c.line, results, pleno), c.expected) << c.label;
  EXPECT_EQ(lineCategory(missing(0, "2M"), results, std::nullopt), PrizeCategory::First)
      << "with the pleno result unknown no column is an Especial";
}

PrizeTally tallyOf(const std::optional<Pleno>& pleno, bool keepLineHits = true) {
  const auto file = ColumnFile::inMemory(kPrizeColumnFile);
  ScoreOptions options;
  options.keepLineHits = keepLineHits;
  const ScrutinyResults results = resultsOf(kSigns);
  return tallyPrizes(scoreColumnFile(file, results, options), *file, results, pleno);
}

TEST(TallyPrizes, EveryCategoryOfAFile) {
  const PrizeTally tally = tallyOf(Pleno{'2', 'M'});
  ASSERT_TRUE(tally.especialKnown());
  EXPECT_EQ(tally.count(PrizeCategory::Especial), 2u);
  EXPECT_EQ(tally.count(PrizeCategory::First), 4u) << "the Especial winners collect the 1ª too";
  EXPECT_EQ(tally.count(PrizeCategory::Second), 1u);
  EXPECT_EQ(tally.count(PrizeCategory::Third), 2u);
  EXPECT_EQ(tally.count(PrizeCategory::Fourth), 1u);
  EXPECT_EQ(tally.count(PrizeCategory::Fifth), 1u);
}

TEST(TallyPrizes, WithoutTheLinesHitsTheFileIsReadAgain) {
  const PrizeTally tally = tallyOf(Pleno{'2', 'M'}, false);
  EXPECT_EQ(tally.count(PrizeCategory::Especial), 2u);
  EXPECT_EQ(tally.count(PrizeCategory::First), 4u);
}

TEST(TallyPrizes, UnknownPlenoLeavesTheEspecialUnknown) {
  const PrizeTally tally = tallyOf(std::nullopt);
  EXPECT_FALSE(tally.especialKnown());
  EXPECT_EQ(tally.count(PrizeCategory::Especial), 0u);
  EXPECT_EQ(tally.count(PrizeCategory::First), 4u);
}

TEST(TallyPrizes, OtherPlenoNoEspecial) {
  const PrizeTally tally = tallyOf(Pleno{'0', '1'});
  EXPECT_EQ(tally.count(PrizeCategory::Especial), 1u);
  EXPECT_EQ(tally.count(PrizeCategory::First), 4u);
}

// Fifteen `ultima` records with record 15 giving `score`.
std::string ultimaWithPleno(const std::string& score) {
  std::string list;
  for (int row = 1; row <= 14; ++row) list += std::to_string(row) + ";A;B;1|";
  return list + "15;Casa;Fuera;" + score + "|";
}

std::string liveWithPleno(const std::string& state, const std::string& score) {
  std::string list = liveList(kSigns, 14, 14);
  return list + "15;Casa;Fuera;;" + state + ";" + state + ";" + score + ";1|";
}

TEST(PlenoFromPrevious, RecordFifteenFieldFour) {
  EXPECT_EQ(plenoFromPrevious(ultimaWithPleno("2-1")), (Pleno{'2', '1'}));
  EXPECT_EQ(plenoFromPrevious(ultimaWithPleno("4-3")), (Pleno{'M', 'M'}));
  EXPECT_EQ(plenoFromPrevious(ultimaWithPleno("M-0")), (Pleno{'M', '0'}));
  std::string noFinalBar = ultimaWithPleno("1-1");
  noFinalBar.pop_back();
  EXPECT_EQ(plenoFromPrevious(noFinalBar), (Pleno{'1', '1'}));
  EXPECT_EQ(plenoFromPrevious(ultimaWithPleno("No disponible")), std::nullopt);
  EXPECT_EQ(plenoFromPrevious(ultimaList(kSigns, 14)), std::nullopt) << "no record 15";
  EXPECT_EQ(plenoFromPrevious("No disponible"), std::nullopt);
}

TEST(PlenoFromLive, OnlyOnceMatchFifteenIsFinished) {
  EXPECT_EQ(plenoFromLive(liveWithPleno("Fin", "3-1")), (Pleno{'M', '1'}));
  EXPECT_EQ(plenoFromLive(liveWithPleno("60'", "1-0")), std::nullopt) << "in play: the score may still change";
  EXPECT_EQ(plenoFromLive(liveWithPleno("Fin", "")), std::nullopt);
  EXPECT_EQ(plenoFromLive(liveList(kSigns, 14, 14)), std::nullopt);
}

TEST(LoadPlenoResult, FromTheDocumentsOfTheResults) {
  platform::TempFolders folders;
  platform::Files files(folders.paths());
  ASSERT_TRUE(files.write(platform::Folder::Documents, "mg21.json", jornadaBody("21", "", ultimaWithPleno("0-2"))));
  ASSERT_TRUE(files.write(platform::Folder::Documents, "live22.json", liveJson(liveWithPleno("Fin", "1-1"))));
  const std::optional<std::string> current = "22";
  EXPECT_EQ(loadPlenoResult(files, "20", current), (Pleno{'0', '2'})) << "a past jornada: the next one's ultima";
  EXPECT_EQ(loadPlenoResult(files, "22", current), (Pleno{'1', '1'})) << "the current one: its live document";
  EXPECT_EQ(loadPlenoResult(files, "21", current), std::nullopt) << "mg22.json is not cached";
  EXPECT_EQ(loadPlenoResult(files, "x", current), std::nullopt);
}

}  // namespace
}  // namespace mg::app
