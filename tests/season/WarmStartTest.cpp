// The fit of the clubs' factors stops on its tolerance and lands on the same
// answer from any start, so each jornada's fit may start from the one before:
// the stop test on a real mid-season fit, then whole real seasons walked with
// the fits carried forward, by the builder and by the evaluation, against
// every fit started cold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "RealSeasonFiles.h"
#include "season/Documents.h"
#include "season/SeasonBuilder.h"
#include "season/SeasonCalendar.h"

namespace mg::season {
namespace {

using testing::bothDivisions;

// The largest difference between two forecasts' chances.
double apart(const Outcome3& a, const Outcome3& b) {
  return std::max({std::fabs(a.home - b.home), std::fabs(a.draw - b.draw), std::fabs(a.away - b.away)});
}

// The largest difference of a factor, as a share of the first fit's.
double factorsApart(const ForecastModel& a, const ForecastModel& b) {
  double most = 0;
  for (const auto& [club, s] : a.strengths()) {
    const Strength& t = b.strengthOf(club);
    most = std::max({most, std::fabs(t.attack / s.attack - 1), std::fabs(t.defence / s.defence - 1)});
  }
  return most;
}

TEST(FitStopTest, StopsOnItsToleranceAtTheSameAnswerFromAnyStartOrOnItsCap) {
  MG_REQUIRE_SEASON_WITH_HISTORY(seasons);
  const League& league = seasons[1].primera;
  const LeaguePrior prior = carriedPrior(league, bothDivisions(seasons[0]));
  const ForecastParams params = forecastParamsFor(league.division());
  const auto blocks = matchdayBlocks(league);
  const MatchdayBlock& block = blocks.at(20);
  const auto known = knownResults({&league}, block.start);
  const ForecastModel cold = ForecastModel::fit(known, block.start, params, &prior);
  ASSERT_TRUE(cold.report().converged);
  EXPECT_FALSE(cold.report().warm);
  EXPECT_LT(cold.report().lastChange, FitControl{}.tolerance);
  EXPECT_LT(cold.report().rounds, FitControl{}.maxRounds);

  auto scaled = [&](double attack, double defence) {
    return [=](CarriedFit& start) {
      for (Strength& s : start.strengths) {
        s.attack *= attack;
        s.defence *= defence;
      }
    };
  };
  struct Case {
    const char* label;
    std::function<void(CarriedFit&)> change;  // applied to the cold fit's answer
    int maxRounds;
    bool warm;       // started from the carried factors
    bool converged;  // and then: at the cold answer within 1e-12
    int rounds;      // 0: any number
  };
  const Case cases[] = {
      {"the answer itself", [](CarriedFit&) {}, 50, true, true, 1},
      {"the answer with a cap of one round", [](CarriedFit&) {}, 1, true, true, 1},
      {"attacks 20 times too high, defences 20 times too low", scaled(20, 1.0 / 20), 50, true, true, 0},
      {"every factor a twentieth of the answer", scaled(1.0 / 20, 1.0 / 20), 50, true, true, 0},
      {"every factor 1000 times the answer", scaled(1000, 1000), 50, true, true, 0},
      {"a far start with a cap of two rounds", scaled(20, 1.0 / 20), 2, true, false, 2},
      {"factors of other clubs", [](CarriedFit& start) { start.clubs.front() += " B"; }, 50, false, true,
       cold.report().rounds},
      {"one club's factors missing", [](CarriedFit& start) { start.strengths.pop_back(); }, 50, false, true,
       cold.report().rounds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CarriedFit start = cold.carried();
    c.change(start);
    const ForecastModel fit = ForecastModel::fit(known, block.start, params, &prior, &start, {c.maxRounds});
    const FitReport& report = fit.report();
    EXPECT_EQ(report.warm, c.warm);
    EXPECT_EQ(report.converged, c.converged);
    EXPECT_LE(report.rounds, c.maxRounds);
    if (c.rounds > 0) {
      EXPECT_EQ(report.rounds, c.rounds);
    }
    if (!c.converged) {
      EXPECT_GT(report.lastChange, FitControl{}.tolerance);
      EXPECT_GT(factorsApart(cold, fit), 1e-3);  // the cap left it short of the answer
      continue;
    }
    EXPECT_LT(report.lastChange, FitControl{}.tolerance);
    EXPECT_LT(factorsApart(cold, fit), 1e-12);
    if (c.warm && c.rounds == 0) {
      EXPECT_GT(report.rounds, cold.report().rounds);  // far starts take longer
    }
    for (std::size_t i : block.onTime) {
      const Match& m = league.matches[i];
      EXPECT_LT(apart(fit.predict(m.home, m.away), cold.predict(m.home, m.away)), 1e-12) << m.home << " - " << m.away;
    }
  }
}

TEST(WarmStart, EveryJornadaOfTheBuilderForecastsAsAColdFit) {
  MG_REQUIRE_REAL_SEASON();
  const auto dir = [](const char* name) {
    return (std::filesystem::path(testing::realSeasonDir()).parent_path() / name).string();
  };
  const std::string history = dir("openfootball-espana-2021-22");
  if (!std::filesystem::exists(history)) GTEST_SKIP() << "no 2021-22 season beside " << testing::realSeasonDir();
  const BuildInput input{testing::realFile("1-liga.txt"),
                         testing::realFile("2-liga2.txt"),
                         {history + "/1-liga.txt", history + "/2-liga2.txt"},
                         *parseIsoMoment("2024-06-30 12:00")};
  const LoadOutcome loaded = loadSeason(input);
  ASSERT_TRUE(loaded.season) << (loaded.errors.empty() ? "" : loaded.errors.front());
  const SeasonData& season = *loaded.season;
  ASSERT_GE(season.plan.jornadas.size(), 30u);  // a coupon most weekends of the season

  CarriedFits carried;
  int warmRounds = 0, coldRounds = 0;
  double most = 0;
  for (std::size_t j = 0; j < season.plan.jornadas.size(); ++j) {
    SCOPED_TRACE("jornada " + std::to_string(season.plan.jornadas[j].number));
    const JornadaFacts warm = factsFor(season, season.plan.jornadas[j], &carried);
    const JornadaFacts cold = factsFor(season, season.plan.jornadas[j]);
    ASSERT_EQ(warm.forecasts.size(), cold.forecasts.size());
    for (std::size_t row = 0; row < warm.forecasts.size(); ++row) {
      const double d = apart(warm.forecasts[row], cold.forecasts[row]);
      EXPECT_LT(d, 1e-6) << "row " << row + 1;
      most = std::max(most, d);
    }
    for (std::size_t d = 0; d < 2; ++d) {
      EXPECT_TRUE(warm.fits[d].converged);
      EXPECT_EQ(warm.fits[d].warm, j > 0) << "division " << d + 1;
      EXPECT_FALSE(cold.fits[d].warm);
      warmRounds += warm.fits[d].rounds;
      coldRounds += cold.fits[d].rounds;
    }
  }
  // Far closer than the tolerance promised, and fewer rounds for it.
  EXPECT_LT(most, 1e-12);
  EXPECT_LT(warmRounds, coldRounds);

  // The documents the builder writes from its carried fits: those of cold
  // fits, byte for byte.
  CarriedFits chain;
  for (std::size_t j = 0; j < season.plan.jornadas.size(); ++j)
    EXPECT_EQ(jornadaDocument(season, j, &chain).dump(), jornadaDocument(season, j).dump()) << "jornada index " << j;
}

TEST(WarmStart, TheEvaluationWithCarriedFitsScoresAsWithColdOnes) {
  MG_REQUIRE_SEASON_WITH_HISTORY(seasons);
  const std::vector<const League*> history = bothDivisions(seasons[0]);
  for (const League* league : {&seasons[1].primera, &seasons[1].segunda}) {
    const ScoreCard carried = evaluateForecast(*league, history, 1, {}, FitStarts::Carried);
    const ScoreCard cold = evaluateForecast(*league, history, 1, {}, FitStarts::Cold);
    EXPECT_GT(carried.matches, 300);
    EXPECT_EQ(carried.matches, cold.matches);
    EXPECT_NEAR(carried.modelRps, cold.modelRps, 1e-9);
    EXPECT_NEAR(carried.modelLogLoss, cold.modelLogLoss, 1e-9);
    EXPECT_DOUBLE_EQ(carried.baselineRps, cold.baselineRps);
  }
}

TEST(WarmStart, TheEvaluationCountsTheFitsTheirCapStopped) {
  MG_REQUIRE_SEASON_WITH_HISTORY(seasons);
  const std::vector<const League*> history = bothDivisions(seasons[0]);
  const League& league = seasons[1].primera;
  std::size_t expectedFits = 0;
  for (const MatchdayBlock& block : matchdayBlocks(league))
    if (block.matchday >= 5) expectedFits += 1 + block.postponed.size();

  const ScoreCard chosen = evaluateForecast(league, history, 5);
  EXPECT_EQ(chosen.fits, static_cast<int>(expectedFits));
  EXPECT_EQ(chosen.unsettledFits, 0);
  // Without pseudo-matches nothing pins the factors down (every attack twice
  // and every defence half as large forecast the same), and a club with one
  // goalless match has no best attack: such fits run to their cap.
  ForecastSettings bare;
  bare.primera.shrinkMatches = 0;
  const ScoreCard unpulled = evaluateForecast(league, history, 5, bare);
  EXPECT_EQ(unpulled.fits, chosen.fits);
  EXPECT_GT(unpulled.unsettledFits, 0);
  EXPECT_LT(unpulled.unsettledFits, unpulled.fits);
  EXPECT_TRUE(std::isfinite(unpulled.modelRps));
  EXPECT_TRUE(std::isfinite(unpulled.modelLogLoss));
}

}  // namespace
}  // namespace mg::season
