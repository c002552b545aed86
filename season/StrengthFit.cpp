#include "season/StrengthFit.h"

#include <algorithm>
#include <cmath>

#include "season/PositiveDefiniteSolve.h"

namespace mg::season {

namespace {

// Unknowns: the logarithm of club i's attack at i, of its defence at n + i.
class LogFactors {
 public:
  explicit LogFactors(const FactorProblem& problem) : p_(problem), n_(problem.pull.size()) {}

  std::size_t size() const { return 2 * n_; }

  // The function at its peak at the answer, less terms that do not move.
  double value(const std::vector<double>& x) const {
    double f = 0;
    for (const FitGame& g : p_.games) {
      const double home = x[at(g.home)] + x[def(g.away)];
      const double away = x[at(g.away)] + x[def(g.home)];
      f += g.weight * (g.homeGoals * home - p_.homeMean * std::exp(home) + g.awayGoals * away -
                       p_.awayMean * std::exp(away));
    }
    for (std::size_t i = 0; i < n_; ++i)
      f += p_.pseudo * (p_.pull[i].attack * x[i] - std::exp(x[i]) + p_.pull[i].defence * x[n_ + i] -
                        std::exp(x[n_ + i]));
    return f;
  }

  // Its gradient and the negative of its second derivatives (lower triangle)
  // at `x`. Each game's expected goals tie one club's attack to the other's
  // defence.
  void slopes(const std::vector<double>& x, std::vector<double>& gradient, std::vector<double>& curvature) const {
    const std::size_t m = size();
    gradient.assign(m, 0);
    curvature.assign(m * m, 0);
    std::vector<double> factor(m);
    for (std::size_t k = 0; k < m; ++k) factor[k] = std::exp(x[k]);
    auto add = [&](std::size_t attack, std::size_t defence, double goals, double expected, double weight) {
      const double residual = weight * (goals - expected);
      const double bend = weight * expected;
      gradient[attack] += residual;
      gradient[defence] += residual;
      curvature[attack * m + attack] += bend;
      curvature[defence * m + defence] += bend;
      curvature[std::max(attack, defence) * m + std::min(attack, defence)] += bend;
    };
    for (const FitGame& g : p_.games) {
      const std::size_t ha = at(g.home), hd = def(g.home), aa = at(g.away), ad = def(g.away);
      add(ha, ad, g.homeGoals, p_.homeMean * factor[ha] * factor[ad], g.weight);
      add(aa, hd, g.awayGoals, p_.awayMean * factor[aa] * factor[hd], g.weight);
    }
    for (std::size_t i = 0; i < n_; ++i) {
      gradient[i] += p_.pseudo * (p_.pull[i].attack - factor[i]);
      gradient[n_ + i] += p_.pseudo * (p_.pull[i].defence - factor[n_ + i]);
      curvature[i * m + i] += p_.pseudo * factor[i];
      curvature[(n_ + i) * m + n_ + i] += p_.pseudo * factor[n_ + i];
    }
  }

 private:
  std::size_t at(int club) const { return static_cast<std::size_t>(club); }
  std::size_t def(int club) const { return n_ + static_cast<std::size_t>(club); }

  const FactorProblem& p_;
  std::size_t n_;
};

// Newton's step: curvature x step = gradient. A curvature that is not
// positive definite (no pseudo-matches leave a direction the scores cannot
// tell, or a setting makes the function bend the wrong way) gets a ridge on
// its diagonal, grown until it is: the step then still climbs.
bool newtonStep(const std::vector<double>& gradient, const std::vector<double>& curvature, std::size_t m,
                std::vector<double>& step) {
  double largest = 0;
  for (std::size_t k = 0; k < m; ++k) largest = std::max(largest, std::fabs(curvature[k * m + k]));
  double ridge = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    std::vector<double> matrix = curvature;
    for (std::size_t k = 0; k < m; ++k) matrix[k * m + k] += ridge;
    step = gradient;
    if (solvePositiveDefinite(matrix, step, m)) return true;
    ridge = ridge == 0 ? 1e-9 * std::max(largest, 1.0) : ridge * 10;
  }
  return false;
}

// A round moves no logarithm by more than this (a factor of e), and beyond
// `kNear` the step is shortened until the function rises enough; nearer the
// peak Newton's full step is right and the rise is below rounding.
constexpr double kLongestStep = 1;
constexpr double kNear = 0.1;

}  // namespace

FitReport fitFactors(const FactorProblem& problem, std::vector<Strength>& factors, const FitControl& control) {
  const LogFactors f(problem);
  const std::size_t n = problem.pull.size();
  const std::size_t m = f.size();
  factors.resize(n);
  auto logOf = [](double factor) { return factor > 0 && std::isfinite(factor) ? std::log(factor) : 0.0; };
  std::vector<double> x(m);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = logOf(factors[i].attack);
    x[n + i] = logOf(factors[i].defence);
  }

  FitReport report;
  std::vector<double> gradient, curvature, step, trial(m);
  while (m > 0 && report.rounds < control.maxRounds) {
    ++report.rounds;
    f.slopes(x, gradient, curvature);
    if (!newtonStep(gradient, curvature, m, step)) break;
    double longest = 0;
    for (double s : step) longest = std::max(longest, std::fabs(s));
    double t = longest > kLongestStep ? kLongestStep / longest : 1.0;
    if (t * longest > kNear) {
      double climb = 0;
      for (std::size_t k = 0; k < m; ++k) climb += gradient[k] * step[k];
      const double here = f.value(x);
      for (int halving = 0;; ++halving) {
        for (std::size_t k = 0; k < m; ++k) trial[k] = x[k] + t * step[k];
        const double there = f.value(trial);
        if (std::isfinite(there) && there >= here + 1e-4 * t * climb) break;
        if (halving == 50) {
          t = 0;  // no rise along the step: leave the factors where they are
          break;
        }
        t /= 2;
      }
    }
    for (std::size_t k = 0; k < m; ++k) x[k] += t * step[k];
    report.lastChange = t * longest;
    if (t == 0) break;
    if (report.lastChange < control.tolerance) {
      report.converged = true;
      break;
    }
  }
  if (m == 0) report.converged = true;
  for (std::size_t i = 0; i < n; ++i) {
    factors[i].attack = std::exp(x[i]);
    factors[i].defence = std::exp(x[n + i]);
  }
  return report;
}

}  // namespace mg::season
