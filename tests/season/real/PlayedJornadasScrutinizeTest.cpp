// Every jornada of a real season whose matches have all been played can be
// scrutinized: its fifteen matches are over before the next jornada begins,
// the next jornada's document holds all fifteen results in `ultima`, and the
// app's scrutiny reads those results from the built folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scrutiny/model/ColumnScorer.h"
#include "app/scrutiny/model/JornadaResults.h"
#include "common/Text.h"
#include "platform/Files.h"
#include "season/DocumentFields.h"
#include "season/Documents.h"
#include "season/Standings.h"
#include "tests/season/real/RealSeasonInput.h"

namespace mg::season {
namespace {

namespace fs = std::filesystem;

bool allPlayed(const JornadaPlan& j) {
  for (const CouponRow& r : j.rows)
    if (!r.match->full) return false;
  return true;
}

// What is wrong with `ultima` as the results of jornada `j`: "" when every
// entry holds its row number, both clubs and the real result.
std::string ultimaProblem(const std::string& ultima, const JornadaPlan& j) {
  const auto entries = split(ultima, '|');
  if (entries.size() != j.rows.size() + 1 || !entries.back().empty())
    return "not fifteen entries each ended by \"|\": " + ultima;
  for (std::size_t k = 0; k < j.rows.size(); ++k) {
    const Match& m = *j.rows[k].match;
    const auto f = split(entries[k], ';');
    const std::string want = k + 1 == j.rows.size() ? scoreText(*m.full) : signOf(*m.full);
    if (f.size() != 4 || f[0] != std::to_string(k + 1) || f[3] != want)
      return "row " + std::to_string(k + 1) + " (" + m.home + " - " + m.away + " on day " + std::to_string(m.day) +
             ") reads \"" + entries[k] + "\", not its result " + want;
  }
  return "";
}

// The results of the jornada as the real files give them, and each row's
// other two signs, as the fourteen signs of a column line plus two goals.
std::string realColumn(const JornadaPlan& j) {
  std::string line;
  for (std::size_t k = 0; k + 1 < j.rows.size(); ++k) line += signOf(*j.rows[k].match->full);
  return line + "11";
}
std::string everyOtherSign(const std::string& column) {
  std::string line = column;
  for (std::size_t k = 0; k < 14; ++k) line[k] = line[k] == '1' ? 'X' : line[k] == 'X' ? '2' : '1';
  return line;
}

TEST(RealSeason, EveryPlayedJornadaEndsBeforeTheNextHasItsResultsInTheNextDocumentAndScrutinizes) {
  testing::RealSeasonUnderTest under = testing::realSeasonUnderTest();
  if (under.name.empty()) GTEST_SKIP() << "no real season named";
  ASSERT_TRUE(under.errors.empty()) << under.errors.front();
  LoadOutcome loaded = loadSeason(under.input);
  ASSERT_TRUE(loaded.season) << loaded.errors.front();
  SeasonData& season = *loaded.season;
  const auto& jornadas = season.plan.jornadas;
  const Moment seasonOver = season.asOf;

  const fs::path out = fs::temp_directory_path() / ("mg-real-scrutiny-" + std::to_string(::getpid()) + "-" + under.label);
  fs::remove_all(out);
  const WriteOutcome written = writeSeasonDocuments(season, out.string());
  ASSERT_TRUE(written.errors.empty()) << written.errors.front();
  const platform::Files files({out, out, out, out});
  const std::string current = std::to_string(written.currentJornada);

  int scrutinized = 0;
  for (std::size_t i = 0; i + 1 < jornadas.size(); ++i) {
    const JornadaPlan& j = jornadas[i];
    const JornadaPlan& next = jornadas[i + 1];
    if (!allPlayed(j)) continue;
    SCOPED_TRACE("jornada " + std::to_string(j.number));

    // All of it is over before the next jornada's first kick-off.
    for (const CouponRow& r : j.rows)
      EXPECT_LE(r.match->end(), next.start) << r.match->home << " - " << r.match->away << " on day " << r.match->day
                                            << " runs into jornada " << next.number;

    // The next document, built once the season is over and built as the next
    // jornada begins, holds all fifteen results.
    const auto nextText = files.read(platform::Folder::Documents, "mg" + std::to_string(next.number) + ".json");
    ASSERT_TRUE(nextText);
    EXPECT_EQ(ultimaProblem(nlohmann::json::parse(*nextText)["quiniela"]["ultima"].get<std::string>(), j), "")
        << "as of the season's end";
    season.asOf = next.start;
    EXPECT_EQ(ultimaProblem(jornadaDocument(season, i + 1)["quiniela"]["ultima"].get<std::string>(), j), "")
        << "as of the next jornada's first kick-off";
    season.asOf = seasonOver;

    // The scrutinizer finds the jornada's results: the real column has every
    // hit, the column of the other signs none.
    const auto results = app::loadJornadaResults(files, std::to_string(j.number), current);
    if (!results) {
      ADD_FAILURE() << "the scrutinizer answers \"Jornada no disponible.\"";
      continue;
    }
    const std::string column = realColumn(j);
    EXPECT_EQ(app::columnHits(column, *results), 14) << column;
    EXPECT_EQ(app::columnHits(everyOtherSign(column), *results), 0) << everyOtherSign(column);
    ++scrutinized;
  }
  fs::remove_all(out);
  EXPECT_GT(scrutinized, 0);
}

}  // namespace
}  // namespace mg::season
