#pragma once
// Measures the forecast against the simplest honest rival: the league's own
// home, draw and away rates so far. Both see only the results known when the
// matchday began; the model also starts from the strengths the clubs carried
// over from earlier seasons.
#include <string>
#include <vector>

#include "season/SeasonPriors.h"

namespace mg::season {

struct ScoreCard {
  int matches = 0;
  double modelRps = 0;
  double baselineRps = 0;
  double modelLogLoss = 0;
  double baselineLogLoss = 0;
  int fits = 0;           // of the model, one a matchday and one a match put off
  int unsettledFits = 0;  // of those, stopped by the round cap (see FitControl)
  void add(const ScoreCard& other);  // the mean over the matches of both
};

// Where each matchday's fit starts: from the one before (the figures are
// those of a cold fit, in fewer rounds), or from the prior every time.
enum class FitStarts { Carried, Cold };

// Over every played match of `league` from matchday `fromMatchday` on.
// `history` holds earlier seasons of either division, used by the model only.
ScoreCard evaluateForecast(const League& league, const std::vector<const League*>& history, int fromMatchday,
                           const ForecastSettings& settings = {}, FitStarts starts = FitStarts::Carried);

std::string describe(const std::string& label, const ScoreCard& card);

// Every season but the first, each with the seasons before it as history.
struct SeasonFiles {
  League primera;
  League segunda;
};
struct SeasonScore {
  int startYear = 0;
  ScoreCard primera, segunda, both;
};
std::vector<SeasonScore> evaluateSeasons(const std::vector<SeasonFiles>& seasons, int fromMatchday,
                                         const ForecastSettings& settings = {});

// The table of those scores: one line a season and division, then the means
// over the seasons before `heldOutFrom` and over the seasons from it on.
std::string scoreTable(const std::vector<SeasonScore>& scores, int heldOutFrom, int fromMatchday);

}  // namespace mg::season
