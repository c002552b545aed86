#pragma once
// The clubs' attack and defence factors of one fit, and the rounds it took.
//
// A club's attack is the goals it scored over the goals an average side would
// have scored against the same opponents, its defence the same of the goals
// it let in, each with a few pseudo-matches at the club's prior strength in
// both terms. The factors that meet that rule for every club at once are the
// peak of one concave function of their logarithms (the Poisson likelihood of
// the weighted scores, with a gamma pull towards each prior), so there is one
// answer, whatever the start. Newton's method on those logarithms reaches it
// in a handful of rounds: the rule applied over and over would too, but its
// slowest motion is a swing of the whole league, every factor too high in one
// round and too low in the next, that shrinks each round only by the share of
// the pseudo-matches in a club's games (to 0.8 a round late in a season).
#include <vector>

#include "season/ForecastModel.h"

namespace mg::season {

struct FitGame {
  int home = 0;  // club ids, indices into the factors
  int away = 0;
  double weight = 0;
  double homeGoals = 0;
  double awayGoals = 0;
};

struct FactorProblem {
  std::vector<FitGame> games;
  std::vector<Strength> pull;  // by club id: the prior strength the pseudo-matches are played at
  double homeMean = 1.45;      // the league's goals of a home and an away side
  double awayMean = 1.10;
  double pseudo = 0;           // goals' worth of pseudo-matches in each of a club's terms
};

// Fits `factors` (by club id, as many as `problem.pull`; in: where the rounds
// start, out: the answer) and tells how it went. A factor that is no
// positive number starts at 1.
FitReport fitFactors(const FactorProblem& problem, std::vector<Strength>& factors, const FitControl& control);

}  // namespace mg::season
