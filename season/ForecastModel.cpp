#include "season/ForecastModel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "season/StrengthFit.h"

namespace mg::season {

namespace {

constexpr int kMaxGoals = 10;

double weightOf(const Match& m, Moment cutoff, double halfLifeDays) {
  const double ageDays = static_cast<double>(cutoff - m.start()) / static_cast<double>(kMinutesPerDay);
  return std::pow(0.5, std::max(0.0, ageDays) / halfLifeDays);
}

double logistic(double x) { return 1 / (1 + std::exp(-x)); }

std::vector<double> poissonRow(double lambda) {
  std::vector<double> p(kMaxGoals + 1);
  p[0] = std::exp(-lambda);
  for (int k = 1; k <= kMaxGoals; ++k) p[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k - 1)] * lambda / k;
  return p;
}

// The clubs of one fit, numbered from 0 in the order they are met, so that
// the rounds of the fit index arrays rather than look names up.
class ClubIds {
 public:
  // The id of `club`, a new one (starting at `startOf(club)`, asked only
  // then) if it has none yet.
  template <class StartOf>
  int idOf(const std::string& club, const StartOf& startOf) {
    const auto [it, added] = ids_.try_emplace(club, static_cast<int>(names_.size()));
    if (added) {
      names_.push_back(&club);
      starts_.push_back(startOf(club));
    }
    return it->second;
  }
  std::size_t size() const { return names_.size(); }
  const std::string& name(std::size_t id) const { return *names_[id]; }
  const Strength& start(std::size_t id) const { return starts_[id]; }

 private:
  std::unordered_map<std::string_view, int> ids_;
  std::vector<const std::string*> names_;  // the names live in the matches and the prior
  std::vector<Strength> starts_;
};

}  // namespace

ForecastModel ForecastModel::fit(const std::vector<const Match*>& known, Moment cutoff, const ForecastParams& params,
                                 const LeaguePrior* prior, const CarriedFit* from, const FitControl& control) {
  ForecastModel model;
  model.params_ = params;
  const double priorHome = prior ? prior->homeGoals : params.priorHomeGoals;
  const double priorAway = prior ? prior->awayGoals : params.priorAwayGoals;
  if (prior) model.unseen_ = prior->newcomer;
  auto startOf = [&](const std::string& club) {
    if (!prior) return Strength{};
    const auto it = prior->clubs.find(club);
    return it == prior->clubs.end() ? prior->newcomer : it->second;
  };
  ClubIds clubs;
  if (prior)
    for (const auto& [club, s] : prior->clubs) clubs.idOf(club, [&s = s](const std::string&) { return s; });

  FactorProblem problem;
  double wSum = 0, homeGoals = 0, awayGoals = 0;
  auto addGames = [&](const auto& matches, double share) {
    for (const Match* m : matches) {
      if (!m->full || m->end() > cutoff) continue;
      const double w = share * weightOf(*m, cutoff, params.halfLifeDays);
      const int home = clubs.idOf(m->home, startOf);
      const int away = clubs.idOf(m->away, startOf);
      problem.games.push_back({home, away, w, static_cast<double>(m->full->home), static_cast<double>(m->full->away)});
      wSum += w;
      homeGoals += w * m->full->home;
      awayGoals += w * m->full->away;
    }
  };
  addGames(known, 1.0);
  if (prior && params.lastSeasonWeight > 0) addGames(prior->lastSeason, params.lastSeasonWeight);
  model.rates_ = leagueRates(known);
  model.homeMean_ = (homeGoals + params.priorLeagueMatches * priorHome) / (wSum + params.priorLeagueMatches);
  model.awayMean_ = (awayGoals + params.priorLeagueMatches * priorAway) / (wSum + params.priorLeagueMatches);
  problem.homeMean = model.homeMean_;
  problem.awayMean = model.awayMean_;
  problem.pseudo = params.shrinkMatches * (model.homeMean_ + model.awayMean_) / 2;

  const std::size_t n = clubs.size();
  for (std::size_t i = 0; i < n; ++i) problem.pull.push_back(clubs.start(i));
  model.carried_.clubs.reserve(n);
  for (std::size_t i = 0; i < n; ++i) model.carried_.clubs.push_back(clubs.name(i));
  // A carried fit of other clubs (a club came or went) says nothing about
  // these: the fit then starts cold, at the prior.
  const bool warm = from && from->converged && from->clubs == model.carried_.clubs && from->strengths.size() == n;
  std::vector<Strength> strengths = warm ? from->strengths : problem.pull;
  model.report_ = fitFactors(problem, strengths, control);
  model.report_.warm = warm;
  model.carried_.strengths = strengths;
  model.carried_.converged = model.report_.converged;

  // The margin rating reads this season's results in the order they were
  // played; the last season is already in the prior's ratings.
  for (std::size_t i = 0; i < n; ++i) strengths[i].rating = clubs.start(i).rating;
  std::vector<const Match*> seasonSoFar;
  for (const Match* m : known)
    if (m->knownAt(cutoff)) seasonSoFar.push_back(m);
  std::stable_sort(seasonSoFar.begin(), seasonSoFar.end(),
                   [](const Match* a, const Match* b) { return a->start() < b->start(); });
  // Every club of these matches is among the games above; one that were not
  // would start as an average club.
  auto idFor = [&](const std::string& club) {
    const auto id = static_cast<std::size_t>(clubs.idOf(club, [](const std::string&) { return Strength{}; }));
    if (id == strengths.size()) strengths.push_back(Strength{});
    return id;
  };
  for (const Match* m : seasonSoFar) {
    const std::size_t homeId = idFor(m->home);
    const std::size_t awayId = idFor(m->away);
    double& home = strengths[homeId].rating;
    double& away = strengths[awayId].rating;
    const double margin = std::clamp(static_cast<double>(m->full->home - m->full->away), -params.ratingMarginCap,
                                     params.ratingMarginCap);
    const double step = params.ratingStep * (margin - (home - away + params.ratingHome));
    home += step;
    away -= step;
  }
  for (std::size_t i = 0; i < strengths.size(); ++i) model.strengths_.emplace(clubs.name(i), strengths[i]);
  return model;
}

const Strength& ForecastModel::strengthOf(const std::string& club) const {
  const auto it = strengths_.find(club);
  return it == strengths_.end() ? unseen_ : it->second;
}

double ForecastModel::expectedHomeGoals(const std::string& home, const std::string& away) const {
  return homeMean_ * strengthOf(home).attack * strengthOf(away).defence;
}

double ForecastModel::expectedAwayGoals(const std::string& home, const std::string& away) const {
  return awayMean_ * strengthOf(away).attack * strengthOf(home).defence;
}

Outcome3 ForecastModel::predict(const std::string& home, const std::string& away) const {
  const double lh = expectedHomeGoals(home, away);
  const double la = expectedAwayGoals(home, away);
  const auto ph = poissonRow(lh);
  const auto pa = poissonRow(la);
  const double rho = params_.lowScoreRho;
  Outcome3 out;
  double total = 0;
  for (int i = 0; i <= kMaxGoals; ++i) {
    for (int j = 0; j <= kMaxGoals; ++j) {
      double p = ph[static_cast<std::size_t>(i)] * pa[static_cast<std::size_t>(j)];
      if (i == 0 && j == 0) p *= 1 - lh * la * rho;
      if (i == 0 && j == 1) p *= 1 + lh * rho;
      if (i == 1 && j == 0) p *= 1 + la * rho;
      if (i == 1 && j == 1) p *= 1 - rho;
      p = std::max(p, 0.0);
      total += p;
      (i > j ? out.home : i == j ? out.draw : out.away) += p;
    }
  }
  const double b = params_.rateBlend;
  const double r = params_.ratingShare;
  const Outcome3 byRating = r > 0 ? predictByRating(home, away) : Outcome3{};
  out.home = (1 - b - r) * out.home / total + r * byRating.home + b * rates_.home;
  out.draw = (1 - b - r) * out.draw / total + r * byRating.draw + b * rates_.draw;
  out.away = (1 - b - r) * out.away / total + r * byRating.away + b * rates_.away;
  return out;
}

Outcome3 ForecastModel::predictByRating(const std::string& home, const std::string& away) const {
  const double margin = strengthOf(home).rating - strengthOf(away).rating + params_.ratingHome;
  const double band = std::max(0.0, params_.ratingDrawBand);  // a negative band would leave the draw below 0
  Outcome3 out;
  out.home = logistic(params_.ratingSlope * (margin - band));
  out.away = logistic(params_.ratingSlope * (-margin - band));
  out.draw = std::max(0.0, 1 - out.home - out.away);  // rounding could leave a level band a hair below 0
  return out;
}

Outcome3 leagueRates(const std::vector<const Match*>& known) {
  // One pseudo-result of each kind keeps an early season away from certainty.
  Outcome3 counts{1, 1, 1};
  for (const Match* m : known) {
    if (!m->full) continue;
    const int o = outcomeIndex(*m->full);
    (o == 0 ? counts.home : o == 1 ? counts.draw : counts.away) += 1;
  }
  const double total = counts.home + counts.draw + counts.away;
  return {counts.home / total, counts.draw / total, counts.away / total};
}

int outcomeIndex(const Score& score) { return score.home > score.away ? 0 : score.home == score.away ? 1 : 2; }

double rankedProbabilityScore(const Outcome3& f, int outcome) {
  const double o1 = outcome == 0 ? 1 : 0;
  const double o2 = outcome <= 1 ? 1 : 0;
  const double c1 = f.home - o1;
  const double c2 = f.home + f.draw - o2;
  return (c1 * c1 + c2 * c2) / 2;
}

double logLoss(const Outcome3& f, int outcome) {
  const double p = outcome == 0 ? f.home : outcome == 1 ? f.draw : f.away;
  return -std::log(std::max(p, 1e-12));
}

}  // namespace mg::season
