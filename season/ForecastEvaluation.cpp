#include "season/ForecastEvaluation.h"

#include <cstdio>

#include "season/SeasonCalendar.h"

namespace mg::season {

void ScoreCard::add(const ScoreCard& other) {
  const int total = matches + other.matches;
  if (total == 0) return;
  auto mix = [&](double a, double b) { return (a * matches + b * other.matches) / total; };
  modelRps = mix(modelRps, other.modelRps);
  baselineRps = mix(baselineRps, other.baselineRps);
  modelLogLoss = mix(modelLogLoss, other.modelLogLoss);
  baselineLogLoss = mix(baselineLogLoss, other.baselineLogLoss);
  matches = total;
}

ScoreCard evaluateForecast(const League& league, const std::vector<const League*>& history, int fromMatchday,
                           const ForecastParams& params) {
  ScoreCard card;
  std::vector<const League*> withHistory = history;
  withHistory.push_back(&league);
  for (const MatchdayBlock& block : matchdayBlocks(league)) {
    if (block.matchday < fromMatchday) continue;
    const Moment cutoff = block.start;
    const auto seasonSoFar = knownResults({&league}, cutoff);
    const ForecastModel model = ForecastModel::fit(knownResults(withHistory, cutoff), cutoff, params);
    const Outcome3 baseline = leagueRates(seasonSoFar);
    auto score = [&](std::size_t index) {
      const Match& m = league.matches[index];
      if (!m.full) return;
      const int outcome = outcomeIndex(*m.full);
      const Outcome3 forecast = model.predict(m.home, m.away);
      card.modelRps += rankedProbabilityScore(forecast, outcome);
      card.baselineRps += rankedProbabilityScore(baseline, outcome);
      card.modelLogLoss += logLoss(forecast, outcome);
      card.baselineLogLoss += logLoss(baseline, outcome);
      ++card.matches;
    };
    for (std::size_t i : block.onTime) score(i);
    for (std::size_t i : block.postponed) score(i);
  }
  if (card.matches > 0) {
    card.modelRps /= card.matches;
    card.baselineRps /= card.matches;
    card.modelLogLoss /= card.matches;
    card.baselineLogLoss /= card.matches;
  }
  return card;
}

std::string describe(const std::string& label, const ScoreCard& card) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s: %d matches  RPS model %.4f baseline %.4f  log loss model %.4f baseline %.4f",
                label.c_str(), card.matches, card.modelRps, card.baselineRps, card.modelLogLoss, card.baselineLogLoss);
  return buf;
}

}  // namespace mg::season
