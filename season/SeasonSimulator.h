#pragma once
// A season of our own: fictional clubs in a Primera of 20 and a Segunda of 22,
// double round-robin fixtures on real weekends from a start date, and scores
// drawn from club strengths with home advantage. The same seed always gives
// the same season.
#include <cstdint>
#include <optional>

#include "season/Fixture.h"

namespace mg::season {

struct SimulationInput {
  uint32_t seed = 1;
  int64_t startDay = 0;               // the first matchday's weekend holds this day
  std::optional<Moment> resultsUntil;  // matches kicking off later get no score
  // A match day: the round nearest this moment is played on its day, some
  // matches over by then, some in play and some still to come.
  std::optional<Moment> matchDayAt;
};

struct SimulatedSeason {
  League primera;
  League segunda;
};

SimulatedSeason simulateSeason(const SimulationInput& input);

// The season before the one simulateSeason gives for the same input: the same
// clubs in the same divisions, their strengths a little off this season's,
// fifty-two weeks earlier and played to the end. It gives the builder a
// history, and the forecast the strengths the clubs carry over.
SimulatedSeason simulatePreviousSeason(const SimulationInput& input);

// The real fixtures of a Primera with made-up scores for the matches over by
// `resultsUntil`, beside a fictional Segunda played on the days of the
// Primera matchdays and the day after; both are marked as simulated.
SimulatedSeason simulateOnFixtures(const League& primera, const SimulationInput& input);

}  // namespace mg::season
