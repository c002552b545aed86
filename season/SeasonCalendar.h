#pragma once
// Where each matchday falls in time. Most of a matchday is played within a
// few days; a match put off to weeks later is not part of that weekend.
#include <vector>

#include "season/Fixture.h"

namespace mg::season {

// A match further than this from the middle of its matchday was put off.
constexpr int kPostponedAfterDays = 4;

struct MatchdayBlock {
  int matchday = 0;
  int64_t firstDay = 0;  // days of the matchday's main weekend
  int64_t lastDay = 0;
  Moment start = 0;      // first kick-off of the main weekend
  std::vector<std::size_t> onTime;     // indices into League::matches
  std::vector<std::size_t> postponed;  // played away from the main weekend
};

// One block per matchday number that the league has, in matchday order.
std::vector<MatchdayBlock> matchdayBlocks(const League& league);

// Every match of the leagues given whose result was known at the moment.
std::vector<const Match*> knownResults(const std::vector<const League*>& leagues, Moment moment);

}  // namespace mg::season
