#pragma once
// Team-strength forecast: each club gets an attack and a defence factor fitted
// to the goals of the results known so far (recent matches weigh more, and
// every club is pulled towards the league average until it has played enough),
// and a match's 1/X/2 chances come from the two expected goal counts through
// a Poisson score grid with the usual low-score correction for draws. Mixed
// into those chances: a second, simpler view of the clubs (a goal-margin
// rating moved one result at a time) and the league's own 1/X/2 rates.
#include <map>
#include <string>
#include <vector>

#include "season/Fixture.h"

namespace mg::season {

struct Outcome3 {
  double home = 0;
  double draw = 0;
  double away = 0;
};

struct ForecastParams {
  double halfLifeDays = 150;    // weight of a result halves over this many days
  double shrinkMatches = 5;     // pseudo-matches per club of play at its prior strength
  double lowScoreRho = -0.12;   // Dixon-Coles style correction, more draws at 0-0 and 1-1
  double priorHomeGoals = 1.45;
  double priorAwayGoals = 1.10;
  double priorLeagueMatches = 30;  // pseudo-matches behind the league's goal means
  // Carrying strengths into the next season (see SeasonPriors.h): the share of
  // a club's strength (as a logarithm) that lasts a season, and the factors
  // for a club arriving from the other division and for one from neither.
  double carryKeep = 0.75;
  // Share of the league's own home/draw/away rates mixed into each forecast:
  // in an even league the scores say less about the next match than the
  // strengths suggest.
  double rateBlend = 0;
  // The margin rating (see Strength::rating): its share in the forecast, how
  // far one result moves it (a share of the surprise, in goals, with margins
  // cut at `ratingMarginCap`), the home side's edge in goals, and how it maps
  // to chances: a home win has the logistic chance of ratingSlope times the
  // expected margin less `ratingDrawBand`, an away win the same the other
  // way round, and a draw the rest.
  double ratingShare = 0;
  double ratingStep = 0.01;
  double ratingMarginCap = 3;
  double ratingHome = 0.3;
  double ratingDrawBand = 0.4;
  double ratingSlope = 1.9;
  // Carrying the rating: the share that lasts a season, the goals a club
  // arriving from the other division is moved by, and where one new to both
  // divisions starts.
  double ratingKeep = 0.6;
  double arrivingRating = 0;
  double newcomerRating = 0;
  // Weight of the matches of the division's last season, played again into
  // the fit beside the prior (0 leaves them out).
  double lastSeasonWeight = 0;
  double arrivingAttack = 1;
  double arrivingDefence = 1;
  double newcomerAttack = 1;
  double newcomerDefence = 1;
};

struct Strength {
  double attack = 1;
  double defence = 1;  // goals let in, relative to average: below 1 is a good defence
  // Goals by which the club beats an average side of its league on neutral
  // ground, moved after every result towards the margin it had. It reads
  // results in order and forgets slowly, where the factors above weigh a
  // season's goals all at once: the two disagree most when a club's form
  // turns, and their mix beats either.
  double rating = 0;
};

// Where the clubs of a division start: the strength each is pulled towards
// until its own results speak, and the league's goal means.
struct LeaguePrior {
  std::map<std::string, Strength> clubs;
  Strength newcomer;  // for a club the prior does not name
  double homeGoals = 1.45;
  double awayGoals = 1.10;
  std::vector<const Match*> lastSeason;  // the division's latest earlier season
};

// When the fit of the factors stops: once no factor moved by more than
// `tolerance` (as a share of itself) in a round, or after `maxRounds` rounds.
// Near the answer each round's change is about the square of the one before,
// so what is left after the last round is far below the tolerance.
struct FitControl {
  int maxRounds = 50;
  double tolerance = 1e-8;
};

struct FitReport {
  int rounds = 0;
  bool converged = false;   // stopped on the tolerance, not on the cap
  double lastChange = 0;    // the largest change of a factor's logarithm in the last round
  bool warm = false;        // started from the factors of an earlier fit
};

// A fit's clubs and factors, carried to the next fit of the same league (the
// next jornada or matchday) to start from. Its answer is the same from any
// start, so a warm start saves rounds and changes no figure beyond the
// tolerance. Only the factors are carried: the margin rating is read anew.
// A fit stopped by its cap is carried nowhere: without pseudo-matches the
// factors have no one best value, and a fit that cannot settle must not pass
// on how far it wandered.
struct CarriedFit {
  std::vector<std::string> clubs;  // in the fit's own order of ids
  std::vector<Strength> strengths;
  bool converged = false;
};

class ForecastModel {
 public:
  // Fits on `known`: matches with a score that had ended by `cutoff`. Without
  // a prior every club starts as an average one. With `from`, the factors
  // start where that fit left them if it had the same clubs; otherwise, and
  // without it, they start at the prior.
  static ForecastModel fit(const std::vector<const Match*>& known, Moment cutoff, const ForecastParams& params = {},
                           const LeaguePrior* prior = nullptr, const CarriedFit* from = nullptr,
                           const FitControl& control = {});

  Outcome3 predict(const std::string& home, const std::string& away) const;
  // The margin rating's own chances, before any mixing.
  Outcome3 predictByRating(const std::string& home, const std::string& away) const;
  double expectedHomeGoals(const std::string& home, const std::string& away) const;
  double expectedAwayGoals(const std::string& home, const std::string& away) const;
  double homeMean() const { return homeMean_; }
  double awayMean() const { return awayMean_; }
  const std::map<std::string, Strength>& strengths() const { return strengths_; }
  const Strength& strengthOf(const std::string& club) const;
  const FitReport& report() const { return report_; }
  // The factors to start the next fit from.
  const CarriedFit& carried() const { return carried_; }

 private:
  ForecastParams params_;
  double homeMean_ = 1.45;
  double awayMean_ = 1.10;
  Strength unseen_;
  Outcome3 rates_{1.0 / 3, 1.0 / 3, 1.0 / 3};
  std::map<std::string, Strength> strengths_;
  FitReport report_;
  CarriedFit carried_;
};

// The baseline: the league's share of home wins, draws and away wins so far.
Outcome3 leagueRates(const std::vector<const Match*>& known);

// 0 home win, 1 draw, 2 away win.
int outcomeIndex(const Score& score);
double rankedProbabilityScore(const Outcome3& forecast, int outcome);
double logLoss(const Outcome3& forecast, int outcome);

}  // namespace mg::season
