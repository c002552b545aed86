#pragma once
// Measures the forecast against the simplest honest rival: the league's own
// home, draw and away rates so far. Both see only the results known when the
// matchday began.
#include <string>
#include <vector>

#include "season/ForecastModel.h"

namespace mg::season {

struct ScoreCard {
  int matches = 0;
  double modelRps = 0;
  double baselineRps = 0;
  double modelLogLoss = 0;
  double baselineLogLoss = 0;
  void add(const ScoreCard& other);
};

// Over every played match of `league` from matchday `fromMatchday` on.
// `history` holds earlier seasons of the same division, used by the model only.
ScoreCard evaluateForecast(const League& league, const std::vector<const League*>& history, int fromMatchday,
                           const ForecastParams& params = {});

std::string describe(const std::string& label, const ScoreCard& card);

}  // namespace mg::season
