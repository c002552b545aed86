// The fit numbers its clubs and the evaluation runs on every core; neither
// may change a figure. The fit is checked against the fit written plainly
// with clubs looked up by name, its rule applied until no factor moves, club
// by club, on real seasons with their priors; the evaluation of several
// seasons at once against each season evaluated on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "RealSeasonFiles.h"
#include "season/ForecastEvaluation.h"
#include "season/SeasonCalendar.h"

namespace mg::season {
namespace {

// The fit's factors as its rule reads, every club by name: each factor is
// set from the others' of the round before until none moves any more.
std::map<std::string, Strength> plainFit(const std::vector<const Match*>& known, Moment cutoff,
                                         const ForecastParams& params, const LeaguePrior& prior) {
  auto startOf = [&](const std::string& club) {
    const auto it = prior.clubs.find(club);
    return it == prior.clubs.end() ? prior.newcomer : it->second;
  };
  std::map<std::string, Strength> strengths = prior.clubs;
  struct Game {
    std::string home, away;
    double weight;
    int homeGoals, awayGoals;
  };
  std::vector<Game> games;
  double wSum = 0, homeGoals = 0, awayGoals = 0;
  std::vector<std::pair<const Match*, double>> weighted;
  for (const Match* m : known) weighted.emplace_back(m, 1.0);
  if (params.lastSeasonWeight > 0)
    for (const Match* m : prior.lastSeason) weighted.emplace_back(m, params.lastSeasonWeight);
  for (const auto& [m, share] : weighted) {
    if (!m->full || m->end() > cutoff) continue;
    const double ageDays = static_cast<double>(cutoff - m->start()) / static_cast<double>(kMinutesPerDay);
    const double w = share * std::pow(0.5, std::max(0.0, ageDays) / params.halfLifeDays);
    games.push_back({m->home, m->away, w, m->full->home, m->full->away});
    wSum += w;
    homeGoals += w * m->full->home;
    awayGoals += w * m->full->away;
    strengths.try_emplace(m->home, startOf(m->home));
    strengths.try_emplace(m->away, startOf(m->away));
  }
  const double homeMean = (homeGoals + params.priorLeagueMatches * prior.homeGoals) / (wSum + params.priorLeagueMatches);
  const double awayMean = (awayGoals + params.priorLeagueMatches * prior.awayGoals) / (wSum + params.priorLeagueMatches);
  const double pseudo = params.shrinkMatches * (homeMean + awayMean) / 2;
  for (int round = 0; round < 5000; ++round) {
    std::map<std::string, std::pair<double, double>> attack, defence;
    for (const Game& g : games) {
      const Strength h = strengths[g.home];
      const Strength a = strengths[g.away];
      attack[g.home].first += g.weight * g.homeGoals;
      attack[g.home].second += g.weight * homeMean * a.defence;
      attack[g.away].first += g.weight * g.awayGoals;
      attack[g.away].second += g.weight * awayMean * h.defence;
      defence[g.home].first += g.weight * g.awayGoals;
      defence[g.home].second += g.weight * awayMean * a.attack;
      defence[g.away].first += g.weight * g.homeGoals;
      defence[g.away].second += g.weight * homeMean * h.attack;
    }
    double moved = 0;
    for (auto& [club, s] : strengths) {
      const Strength start = startOf(club);
      const double attackNow = (attack[club].first + pseudo * start.attack) / (attack[club].second + pseudo);
      const double defenceNow = (defence[club].first + pseudo * start.defence) / (defence[club].second + pseudo);
      moved = std::max({moved, std::fabs(attackNow - s.attack), std::fabs(defenceNow - s.defence)});
      s.attack = attackNow;
      s.defence = defenceNow;
    }
    if (moved < 1e-15) break;
  }
  for (auto& [club, s] : strengths) s.rating = startOf(club).rating;
  std::vector<const Match*> played;
  for (const Match* m : known)
    if (m->knownAt(cutoff)) played.push_back(m);
  std::stable_sort(played.begin(), played.end(), [](const Match* a, const Match* b) { return a->start() < b->start(); });
  for (const Match* m : played) {
    double& home = strengths[m->home].rating;
    double& away = strengths[m->away].rating;
    const double margin = std::clamp(static_cast<double>(m->full->home - m->full->away), -params.ratingMarginCap,
                                     params.ratingMarginCap);
    const double step = params.ratingStep * (margin - (home - away + params.ratingHome));
    home += step;
    away -= step;
  }
  return strengths;
}

using testing::bothDivisions;
using testing::realSeasons;

TEST(FitById, EveryClubHasTheFactorsOfThePlainFitAtEveryMatchday) {
  MG_REQUIRE_SEASON_WITH_HISTORY(seasons);
  const std::vector<const League*> history = bothDivisions(seasons[0]);
  for (const League* league : {&seasons[1].primera, &seasons[1].segunda}) {
    const ForecastParams params = forecastParamsFor(league->division());
    LeaguePrior prior = carriedPrior(*league, history);
    ASSERT_FALSE(prior.lastSeason.empty());
    prior.clubs.erase(league->clubs.front());  // one club starts as a newcomer
    int checked = 0;
    for (const MatchdayBlock& block : matchdayBlocks(*league)) {
      if (block.matchday % 7 != 1) continue;
      const auto known = knownResults({league}, block.start);
      const ForecastModel model = ForecastModel::fit(known, block.start, params, &prior);
      const auto want = plainFit(known, block.start, params, prior);
      ASSERT_EQ(model.strengths().size(), want.size()) << "matchday " << block.matchday;
      for (const auto& [club, s] : want) {
        SCOPED_TRACE(club + ", matchday " + std::to_string(block.matchday));
        const Strength& got = model.strengthOf(club);
        EXPECT_NEAR(got.attack, s.attack, 1e-12 * s.attack);
        EXPECT_NEAR(got.defence, s.defence, 1e-12 * s.defence);
        EXPECT_DOUBLE_EQ(got.rating, s.rating);
      }
      ++checked;
    }
    EXPECT_GE(checked, 5);
  }
}

TEST(FitById, TheEvaluationOnAllCoresScoresEachSeasonAsOnItsOwn) {
  MG_REQUIRE_REAL_SEASON();
  const auto seasons =
      realSeasons({"openfootball-espana-2020-21", "openfootball-espana-2021-22", "openfootball-espana-2023-24"});
  if (seasons.empty()) GTEST_SKIP() << "no 2020-21 and 2021-22 seasons beside " << testing::realSeasonDir();
  const auto scores = evaluateSeasons(seasons, 5);
  ASSERT_EQ(scores.size(), 2u);
  for (std::size_t s = 1; s < seasons.size(); ++s) {
    std::vector<const League*> history;
    for (std::size_t p = 0; p < s; ++p) {
      history.push_back(&seasons[p].primera);
      history.push_back(&seasons[p].segunda);
    }
    const ScoreCard primera = evaluateForecast(seasons[s].primera, history, 5);
    const ScoreCard segunda = evaluateForecast(seasons[s].segunda, history, 5);
    const SeasonScore& score = scores[s - 1];
    EXPECT_EQ(score.startYear, seasons[s].primera.seasonStartYear);
    for (const auto& [got, want] : {std::pair{score.primera, primera}, std::pair{score.segunda, segunda}}) {
      EXPECT_GT(got.matches, 300);
      EXPECT_EQ(got.matches, want.matches);
      EXPECT_DOUBLE_EQ(got.modelRps, want.modelRps);
      EXPECT_DOUBLE_EQ(got.modelLogLoss, want.modelLogLoss);
      EXPECT_DOUBLE_EQ(got.baselineRps, want.baselineRps);
      EXPECT_DOUBLE_EQ(got.baselineLogLoss, want.baselineLogLoss);
    }
    EXPECT_EQ(score.both.matches, primera.matches + segunda.matches);
  }
}

}  // namespace
}  // namespace mg::season
