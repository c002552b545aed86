#include "season/ForecastEvaluation.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>

#if defined(__GLIBC__)
#include <sched.h>
#endif

#include "season/SeasonCalendar.h"

namespace mg::season {

void ScoreCard::add(const ScoreCard& other) {
  fits += other.fits;
  unsettledFits += other.unsettledFits;
  const int total = matches + other.matches;
  if (total == 0) return;
  auto mix = [&](double a, double b) { return (a * matches + b * other.matches) / total; };
  modelRps = mix(modelRps, other.modelRps);
  baselineRps = mix(baselineRps, other.baselineRps);
  modelLogLoss = mix(modelLogLoss, other.modelLogLoss);
  baselineLogLoss = mix(baselineLogLoss, other.baselineLogLoss);
  matches = total;
}

namespace {

ScoreCard scoreFrom(const League& league, const LeaguePrior& prior, int fromMatchday, const ForecastSettings& settings,
                    FitStarts starts) {
  ScoreCard card;
  const ForecastParams& params = settings.of(league.division());
  // The matchdays in order, each fit starting where the weekend's before it
  // ended; a match put off starts from its weekend's fit and leaves it be.
  std::optional<CarriedFit> carried;
  for (const MatchdayBlock& block : matchdayBlocks(league)) {
    if (block.matchday < fromMatchday) continue;
    // The matches of the weekend with what was known when it began; a match
    // put off with what was known when it was played.
    auto scoreAll = [&](const std::vector<std::size_t>& indices, Moment cutoff, bool carryOn) {
      const auto seasonSoFar = knownResults({&league}, cutoff);
      const CarriedFit* from = starts == FitStarts::Carried && carried ? &*carried : nullptr;
      const ForecastModel model = ForecastModel::fit(seasonSoFar, cutoff, params, &prior, from);
      if (carryOn) carried = model.carried();
      ++card.fits;
      if (!model.report().converged) ++card.unsettledFits;
      const Outcome3 baseline = leagueRates(seasonSoFar);
      for (std::size_t index : indices) {
        const Match& m = league.matches[index];
        if (!m.full) continue;
        const int outcome = outcomeIndex(*m.full);
        const Outcome3 forecast = model.predict(m.home, m.away);
        card.modelRps += rankedProbabilityScore(forecast, outcome);
        card.baselineRps += rankedProbabilityScore(baseline, outcome);
        card.modelLogLoss += logLoss(forecast, outcome);
        card.baselineLogLoss += logLoss(baseline, outcome);
        ++card.matches;
      }
    };
    scoreAll(block.onTime, block.start, true);
    for (std::size_t i : block.postponed) scoreAll({i}, league.matches[i].start(), false);
  }
  if (card.matches > 0) {
    card.modelRps /= card.matches;
    card.baselineRps /= card.matches;
    card.modelLogLoss /= card.matches;
    card.baselineLogLoss /= card.matches;
  }
  return card;
}

}  // namespace

ScoreCard evaluateForecast(const League& league, const std::vector<const League*>& history, int fromMatchday,
                           const ForecastSettings& settings, FitStarts starts) {
  return scoreFrom(league, carriedPrior(league, history, settings), fromMatchday, settings, starts);
}

std::string describe(const std::string& label, const ScoreCard& card) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s: %d matches  RPS model %.4f baseline %.4f  log loss model %.4f baseline %.4f",
                label.c_str(), card.matches, card.modelRps, card.baselineRps, card.modelLogLoss, card.baselineLogLoss);
  return buf;
}

namespace {

// The CPUs this process may run on (a taskset narrows them).
std::size_t usableCpus() {
#if defined(__GLIBC__)
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::vector<SeasonScore> evaluateSeasons(const std::vector<SeasonFiles>& seasons, int fromMatchday,
                                         const ForecastSettings& settings) {
  if (seasons.size() < 2) return {};
  std::vector<SeasonScore> out(seasons.size() - 1);
  // One task a season and division, each with its own prior from the
  // seasons before; the tasks share nothing but what they read.
  const std::size_t tasks = 2 * out.size();
  std::atomic<std::size_t> nextTask{0};
  auto work = [&] {
    for (std::size_t task; (task = nextTask.fetch_add(1)) < tasks;) {
      const std::size_t s = task / 2 + 1;
      std::vector<const League*> history;
      for (std::size_t p = 0; p < s; ++p) {
        history.push_back(&seasons[p].primera);
        history.push_back(&seasons[p].segunda);
      }
      const League& league = task % 2 == 0 ? seasons[s].primera : seasons[s].segunda;
      const ScoreCard card =
          scoreFrom(league, carriedPrior(league, history, settings), fromMatchday, settings, FitStarts::Carried);
      (task % 2 == 0 ? out[s - 1].primera : out[s - 1].segunda) = card;
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t threads = std::min(tasks, usableCpus());
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  for (std::size_t s = 1; s < seasons.size(); ++s) {
    SeasonScore& score = out[s - 1];
    score.startYear = seasons[s].primera.seasonStartYear;
    score.both = score.primera;
    score.both.add(score.segunda);
  }
  return out;
}

namespace {

std::string seasonLabel(int year) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d-%02d", year, (year + 1) % 100);
  return buf;
}

std::string line(const std::string& label, const char* division, int matches, double mRps, double bRps, double mLl,
                 double bLl) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%-10s %-8s %7d %9.4f %9.4f %6.3f %9.4f %9.4f %6.3f%s\n", label.c_str(), division,
                matches, mRps, bRps, bRps > 0 ? mRps / bRps : 0.0, mLl, bLl, bLl > 0 ? mLl / bLl : 0.0,
                mRps > bRps ? "  worse than the baseline" : "");
  return buf;
}

}  // namespace

std::string scoreTable(const std::vector<SeasonScore>& scores, int heldOutFrom, int fromMatchday) {
  char head[300];
  std::snprintf(head, sizeof head,
                "from matchday %d; lower is better; baseline = the league's home/draw/away rates so far;\n"
                "each season forecast with the seasons before it as history\n"
                "%-10s %-8s %7s %9s %9s %6s %9s %9s %6s\n",
                fromMatchday, "season", "division", "matches", "RPS", "base RPS", "ratio", "log loss", "base LL", "ratio");
  std::string out = head;
  for (const SeasonScore& s : scores) {
    const std::string label = seasonLabel(s.startYear) + (s.startYear >= heldOutFrom ? "*" : "");
    for (const auto& [name, card] : {std::pair{"Primera", &s.primera}, std::pair{"Segunda", &s.segunda},
                                     std::pair{"both", &s.both}})
      out += line(label, name, card->matches, card->modelRps, card->baselineRps, card->modelLogLoss,
                  card->baselineLogLoss);
  }
  // Means over seasons, each season counting once.
  for (const bool heldOut : {false, true}) {
    for (int d = 0; d < 3; ++d) {
      double sums[4] = {0, 0, 0, 0};
      int n = 0, matches = 0;
      for (const SeasonScore& s : scores) {
        if ((s.startYear >= heldOutFrom) != heldOut) continue;
        const ScoreCard& c = d == 0 ? s.primera : d == 1 ? s.segunda : s.both;
        if (c.matches == 0) continue;
        sums[0] += c.modelRps;
        sums[1] += c.baselineRps;
        sums[2] += c.modelLogLoss;
        sums[3] += c.baselineLogLoss;
        matches += c.matches;
        ++n;
      }
      if (n == 0) continue;
      out += line(heldOut ? "mean held" : "mean tuned", d == 0 ? "Primera" : d == 1 ? "Segunda" : "both", matches,
                  sums[0] / n, sums[1] / n, sums[2] / n, sums[3] / n);
    }
  }
  out += "* held out: seasons from " + seasonLabel(heldOutFrom) + " on took no part in choosing the settings\n";
  return out;
}

}  // namespace mg::season
