#include "season/SeasonCalendar.h"

#include <algorithm>
#include <map>

namespace mg::season {

std::vector<MatchdayBlock> matchdayBlocks(const League& league) {
  std::map<int, std::vector<std::size_t>> byMatchday;
  for (std::size_t i = 0; i < league.matches.size(); ++i) byMatchday[league.matches[i].matchday].push_back(i);
  std::vector<MatchdayBlock> blocks;
  for (const auto& [number, indices] : byMatchday) {
    std::vector<int64_t> days;
    for (std::size_t i : indices) days.push_back(league.matches[i].day);
    std::sort(days.begin(), days.end());
    const int64_t middle = days[days.size() / 2];
    MatchdayBlock block;
    block.matchday = number;
    bool first = true;
    for (std::size_t i : indices) {
      const Match& m = league.matches[i];
      if (m.day < middle - kPostponedAfterDays || m.day > middle + kPostponedAfterDays) {
        block.postponed.push_back(i);
        continue;
      }
      block.onTime.push_back(i);
      if (first || m.start() < block.start) block.start = m.start();
      block.firstDay = first ? m.day : std::min(block.firstDay, m.day);
      block.lastDay = first ? m.day : std::max(block.lastDay, m.day);
      first = false;
    }
    std::stable_sort(block.onTime.begin(), block.onTime.end(), [&](std::size_t a, std::size_t b) {
      return league.matches[a].start() < league.matches[b].start();
    });
    blocks.push_back(std::move(block));
  }
  return blocks;
}

std::vector<const Match*> knownResults(const std::vector<const League*>& leagues, Moment moment) {
  std::vector<const Match*> out;
  for (const League* league : leagues)
    for (const Match& m : league->matches)
      if (m.knownAt(moment)) out.push_back(&m);
  return out;
}

}  // namespace mg::season
