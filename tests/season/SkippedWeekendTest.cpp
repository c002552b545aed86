#include <gtest/gtest.h>

#include <algorithm>

#include "common/Text.h"
#include "season/DocumentFields.h"
#include "season/Documents.h"
#include "season/FixtureWriter.h"
#include "season/SeasonBuilder.h"
#include "season/SeasonSimulator.h"
#include "season/CivilDate.h"

namespace mg::season {
namespace {

// A fictional season, as fixture texts, with the Segunda matches that the
// filter keeps; the filter also sees the first day of Primera's last matchday.
template <typename Keep>
LoadOutcome seasonWithSegunda(Keep keep) {
  SimulationInput in;
  in.seed = 11;
  in.startDay = *parseIsoDate("2025-08-15");
  SimulatedSeason sim = simulateSeason(in);
  int64_t lastWeekend = sim.primera.matches.back().day;
  for (const Match& m : sim.primera.matches)
    if (m.matchday == 38) lastWeekend = std::min(lastWeekend, m.day);
  std::erase_if(sim.segunda.matches, [&](const Match& m) { return !keep(m, lastWeekend); });
  return seasonFromTexts({"1-liga.txt", writeFixtureText(sim.primera)}, {"2-liga2.txt", writeFixtureText(sim.segunda)},
                         {}, *parseIsoMoment("2026-08-01 12:00"));
}

std::string field(const SeasonData& season, std::size_t index, const char* name) {
  return jornadaDocument(season, index)["quiniela"][name].get<std::string>();
}

TEST(SkippedWeekend, ASegundaThatEndsAWeekEarlyLeavesTheLastWeekendOutAndTheRestAsItWas) {
  const LoadOutcome full = seasonWithSegunda([](const Match&, int64_t) { return true; });
  const LoadOutcome shorter = seasonWithSegunda([](const Match& m, int64_t last) { return m.day < last; });
  ASSERT_TRUE(full.season && shorter.season) << (shorter.errors.empty() ? "" : shorter.errors.front());
  EXPECT_TRUE(full.warnings.empty());
  ASSERT_EQ(full.season->plan.jornadas.size(), 38u);
  ASSERT_EQ(shorter.season->plan.jornadas.size(), 37u);
  ASSERT_EQ(shorter.warnings.size(), 1u);
  EXPECT_NE(shorter.warnings[0].find("Primera matchday 38"), std::string::npos) << shorter.warnings[0];
  EXPECT_NE(shorter.warnings[0].find("only 10 matches"), std::string::npos) << shorter.warnings[0];
  // Every jornada before keeps its documents; the last one built only loses its "next jornada".
  for (std::size_t i = 0; i < 37; ++i) {
    SCOPED_TRACE("jornada " + std::to_string(i + 1));
    auto before = jornadaDocument(*full.season, i);
    auto after = jornadaDocument(*shorter.season, i);
    if (i == 36) {
      EXPECT_NE(before["quiniela"]["proxima"], after["quiniela"]["proxima"]);
      EXPECT_NE(after["quiniela"]["proxima"].get<std::string>().find("No disponible"), std::string::npos);
      before["quiniela"].erase("proxima");
      after["quiniela"].erase("proxima");
    }
    EXPECT_EQ(before.dump(), after.dump());
    EXPECT_EQ(jornadaLiveDocument(*full.season, i).dump(), jornadaLiveDocument(*shorter.season, i).dump());
  }
}

// Segunda's first midweek round moved to the weekend after it: the Primera
// midweek round then has only its own ten matches in its days, and the
// weekend's Segunda matches belong to the weekend's jornada.
TEST(SkippedWeekend, AMidweekRoundWithoutSegundaOnItsDaysMakesNoCouponAndLeavesTheWeekendItsMatches) {
  SimulationInput in;
  in.seed = 11;
  in.startDay = *parseIsoDate("2025-08-15");
  SimulatedSeason sim = simulateSeason(in);
  int64_t midweekFirst = -1;
  for (const Match& m : sim.primera.matches)
    if (m.matchday == 7 && (midweekFirst < 0 || m.day < midweekFirst)) midweekFirst = m.day;
  ASSERT_EQ(weekdayIndex(midweekFirst), 1) << "Primera's seventh round is played from a Tuesday";
  for (Match& m : sim.segunda.matches)
    if (m.matchday == 7) {
      ASSERT_LT(m.day - midweekFirst, 3) << "Segunda's seventh round is played in the same midweek";
      m.day += 4;  // Tuesday to Thursday become Saturday to Monday
    }
  const LoadOutcome moved = seasonFromTexts({"1-liga.txt", writeFixtureText(sim.primera)},
                                            {"2-liga2.txt", writeFixtureText(sim.segunda)}, {},
                                            *parseIsoMoment("2026-08-01 12:00"));
  ASSERT_TRUE(moved.season) << moved.errors.front();
  ASSERT_EQ(moved.warnings.size(), 1u);
  EXPECT_NE(moved.warnings[0].find("Primera matchday 7 "), std::string::npos) << moved.warnings[0];
  EXPECT_NE(moved.warnings[0].find("only 10 matches"), std::string::npos) << moved.warnings[0];
  const auto& jornadas = moved.season->plan.jornadas;
  ASSERT_EQ(jornadas.size(), 37u);
  for (std::size_t i = 0; i < jornadas.size(); ++i) {
    SCOPED_TRACE("jornada " + std::to_string(jornadas[i].number));
    EXPECT_NE(jornadas[i].primeraMatchday, 7);
    for (const CouponRow& r : jornadas[i].rows) {
      EXPECT_GE(r.match->day, jornadas[i].firstDay);
      if (i + 1 < jornadas.size()) EXPECT_LT(r.match->end(), jornadas[i + 1].start) << r.match->home;
    }
  }
}

TEST(SkippedWeekend, JornadasAroundAGapInSegundaAreNumberedOnAndPointAtEachOther) {
  // Segunda rests for a month and a half in the middle of the season, beyond
  // the reach of the Primera weekends in it.
  const LoadOutcome gap = seasonWithSegunda([](const Match& m, int64_t) { return m.matchday < 14 || m.matchday > 20; });
  ASSERT_TRUE(gap.season) << gap.errors.front();
  const auto& jornadas = gap.season->plan.jornadas;
  ASSERT_FALSE(gap.warnings.empty());
  EXPECT_EQ(jornadas.size() + gap.warnings.size(), 38u);
  for (std::size_t i = 0; i < jornadas.size(); ++i) EXPECT_EQ(jornadas[i].number, static_cast<int>(i + 1));
  // Where a weekend was left out, the jornada before names the one after as
  // the next, and that one shows the results of the one before.
  bool sawGap = false;
  for (std::size_t i = 0; i + 1 < jornadas.size(); ++i) {
    if (jornadas[i + 1].primeraMatchday == jornadas[i].primeraMatchday + 1) continue;
    sawGap = true;
    const std::string next = field(*gap.season, i, "proxima");
    EXPECT_EQ(next.rfind("JORNADA " + std::to_string(i + 2) + ";", 0), 0u) << next;
    EXPECT_NE(next.find(matchTitle(*jornadas[i + 1].rows[0].match)), std::string::npos) << next;
    const auto previous = split(field(*gap.season, i + 1, "ultima"), '|');
    ASSERT_EQ(previous.size(), 16u);
    for (std::size_t k = 0; k < 15; ++k) {
      const auto f = split(previous[k], ';');
      ASSERT_GE(f.size(), 3u) << previous[k];
      EXPECT_EQ(f[1] + " - " + f[2], matchTitle(*jornadas[i].rows[k].match));
    }
  }
  EXPECT_TRUE(sawGap);
}

}  // namespace
}  // namespace mg::season
