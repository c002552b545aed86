// The jornada before, in a jornada's document, is reported as of the moment
// the document is built: a match of it put off until after the next jornada
// began shows "No disponible" only until it has been played.
#include <gtest/gtest.h>

#include "common/Text.h"
#include "season/Documents.h"
#include "season/FixtureWriter.h"
#include "season/SeasonBuilder.h"
#include "season/SeasonSimulator.h"

namespace mg::season {
namespace {

TEST(PreviousJornada, AMatchPutOffPastTheNextJornadasStartShowsItsResultOnceItIsPlayed) {
  SimulationInput in;
  in.seed = 11;
  in.startDay = *parseIsoDate("2025-08-15");
  const SimulatedSeason sim = simulateSeason(in);
  LoadOutcome loaded = seasonFromTexts({"1-liga.txt", writeFixtureText(sim.primera)},
                                       {"2-liga2.txt", writeFixtureText(sim.segunda)}, {},
                                       *parseIsoMoment("2026-08-01 12:00"));
  ASSERT_TRUE(loaded.season) << loaded.errors.front();
  SeasonData& season = *loaded.season;
  const JornadaPlan& before = season.plan.jornadas[3];
  const JornadaPlan& next = season.plan.jornadas[4];

  // Row 2 of jornada 4 is put off to the Tuesday after jornada 5's weekend
  // began, once the coupons were made.
  const Match* row2 = before.rows[1].match;
  Match* putOff = nullptr;
  for (League* league : {&season.primera, &season.segunda})
    for (Match& m : league->matches)
      if (&m == row2) putOff = &m;
  ASSERT_NE(putOff, nullptr);
  putOff->day = next.firstDay + 4;
  putOff->kickoff = 20 * 60;
  const Score result = *putOff->full;

  auto secondEntry = [&](const char* asOf) {
    season.asOf = *parseIsoMoment(asOf);
    const auto entries = split(jornadaDocument(season, 4)["quiniela"]["ultima"].get<std::string>(), '|');
    return entries.at(1);
  };
  const std::string day = formatIsoDate(putOff->day);
  EXPECT_EQ(secondEntry((day + " 19:00").c_str()), "No disponible");
  const std::string played = secondEntry((day + " 23:00").c_str());
  const auto fields = split(played, ';');
  ASSERT_EQ(fields.size(), 4u) << played;
  EXPECT_EQ(fields[3], result.home > result.away ? "1" : result.home == result.away ? "X" : "2") << played;
  // The rest of the row is as before the match was played.
  EXPECT_EQ(split(secondEntry("2026-08-01 12:00"), ';'), fields);
}

}  // namespace
}  // namespace mg::season
