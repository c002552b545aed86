#include "season/JornadaPlan.h"

#include <algorithm>
#include <limits>
#include <set>

#include "season/SeasonCalendar.h"
#include "season/Standings.h"

namespace mg::season {

namespace {

// How far past the Primera weekend a Segunda match may lie and still be on its
// coupon, within the jornada's window. The nearest are taken first; the reach
// matters only for a Primera round in a week when Segunda rests (the turn of
// the year) and for the season's last weekend, whose window has no end.
constexpr int kSegundaReachDays = 21;
// Within this many days a Segunda match is simply of the same weekend.
constexpr int kSameWeekendDays = 5;

int64_t distanceInDays(int64_t day, int64_t first, int64_t last) {
  if (day < first) return first - day;
  if (day > last) return day - last;
  return 0;
}

}  // namespace

SeasonPlan planJornadas(const League& primera, const League& segunda) {
  SeasonPlan plan;
  std::set<const Match*> usedSegunda;
  int number = 0;
  Moment previousCutoff = -1;
  const auto blocks = matchdayBlocks(primera);
  // A jornada's window runs from the first day of its Primera weekend to the
  // day before the next Primera weekend begins, so no two jornadas share a
  // day: all of a jornada is over before the next one starts, as on an
  // official coupon, and its results are in the next jornada's document.
  auto windowEnd = [&](const MatchdayBlock& block) {
    int64_t end = std::numeric_limits<int64_t>::max();
    for (const MatchdayBlock& other : blocks)
      if (!other.onTime.empty() && other.firstDay > block.firstDay) end = std::min(end, other.firstDay);
    return end;  // the first day that is no longer the jornada's
  };
  for (std::size_t blockIndex = 0; blockIndex < blocks.size(); ++blockIndex) {
    const MatchdayBlock& block = blocks[blockIndex];
    JornadaPlan j;
    j.number = number + 1;
    j.primeraMatchday = block.matchday;
    j.firstDay = block.firstDay;
    j.lastDay = block.lastDay;
    // The jornada's knowledge ends at the midnight that opens its weekend, so
    // no result of its own days can shape it, whichever row kicks off first.
    j.knowledgeCutoff = momentOf(block.firstDay, 0);
    // The weekend before counts here even when it made no coupon.
    j.selectionCutoff = previousCutoff < 0 ? j.knowledgeCutoff : previousCutoff;
    previousCutoff = j.knowledgeCutoff;

    const auto primeraTable = computeTable(knownResults({&primera}, j.selectionCutoff), primera.clubs, Venue::All);
    const auto segundaTable = computeTable(knownResults({&segunda}, j.selectionCutoff), segunda.clubs, Venue::All);
    auto pairRank = [](const std::vector<TableRow>& table, const Match& m) {
      const int a = positionOf(table, m.home), b = positionOf(table, m.away);
      return std::make_pair(a + b, std::min(a, b));
    };

    const int64_t end = windowEnd(block);
    j.windowEndDay = end;
    std::vector<const Match*> primeraMatches;
    for (std::size_t i : block.onTime)
      if (primera.matches[i].day < end) primeraMatches.push_back(&primera.matches[i]);
    const std::string weekend = "Primera matchday " + std::to_string(block.matchday) + " (" +
                                formatDayMonthYear(block.firstDay) + "): ";
    if (primeraMatches.empty()) {
      plan.warnings.push_back(weekend + "no match on its weekend; no jornada for it");
      continue;
    }
    const Match* fifteenth = *std::min_element(primeraMatches.begin(), primeraMatches.end(),
                                               [&](const Match* a, const Match* b) {
                                                 return pairRank(primeraTable, *a) < pairRank(primeraTable, *b);
                                               });
    std::set<std::string> clubs = {fifteenth->home, fifteenth->away};
    for (const Match* m : primeraMatches) {
      if (m == fifteenth || j.rows.size() >= kCouponRows - 1) continue;
      j.rows.push_back({Division::Primera, m});
      clubs.insert(m->home);
      clubs.insert(m->away);
    }

    std::vector<const Match*> candidates;
    for (const Match& m : segunda.matches) {
      if (usedSegunda.count(&m) || m.day < block.firstDay || m.day >= end) continue;
      if (distanceInDays(m.day, block.firstDay, block.lastDay) > kSegundaReachDays) continue;
      candidates.push_back(&m);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Match* a, const Match* b) {
      const auto da = distanceInDays(a->day, block.firstDay, block.lastDay);
      const auto db = distanceInDays(b->day, block.firstDay, block.lastDay);
      const bool nearA = da <= kSameWeekendDays, nearB = db <= kSameWeekendDays;
      if (nearA != nearB) return nearA;
      if (da != db) return da < db;
      return pairRank(segundaTable, *a) < pairRank(segundaTable, *b);
    });
    std::vector<const Match*> chosenSegunda;
    for (const Match* m : candidates) {
      if (j.rows.size() + chosenSegunda.size() >= kCouponRows - 1) break;
      if (clubs.count(m->home) || clubs.count(m->away)) continue;
      chosenSegunda.push_back(m);
      clubs.insert(m->home);
      clubs.insert(m->away);
    }
    std::stable_sort(chosenSegunda.begin(), chosenSegunda.end(),
                     [](const Match* a, const Match* b) { return a->start() < b->start(); });
    for (const Match* m : chosenSegunda) j.rows.push_back({Division::Segunda, m});
    if (j.rows.size() != kCouponRows - 1) {
      // Such a weekend makes no coupon: it is left out and the jornadas around
      // it are numbered on, as if it were not there.
      plan.warnings.push_back(weekend + "only " + std::to_string(j.rows.size() + 1) +
                              " matches without a club twice; no jornada for it");
      continue;
    }
    for (const Match* m : chosenSegunda) usedSegunda.insert(m);
    ++number;
    j.rows.push_back({Division::Primera, fifteenth});
    j.start = j.rows.front().match->start();
    for (const CouponRow& r : j.rows) j.start = std::min(j.start, r.match->start());
    plan.jornadas.push_back(std::move(j));
  }
  return plan;
}

}  // namespace mg::season
