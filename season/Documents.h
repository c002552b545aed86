#pragma once
// The JSON documents the data server hands out: a jornada document
// ({"quiniela": {...}}), a jornada's live document and today's live document
// ({"update": {...}}). Every value is a JSON string.
#include <nlohmann/json.hpp>
#include <string>

#include "season/SeasonData.h"

namespace mg::season {

// With `carried`, its forecasts start from the fits of the jornada built
// before (see factsFor).
nlohmann::json jornadaDocument(const SeasonData& season, std::size_t jornadaIndex, CarriedFits* carried = nullptr);
nlohmann::json jornadaLiveDocument(const SeasonData& season, std::size_t jornadaIndex);
nlohmann::json todayLiveDocument(const SeasonData& season);

// The first jornada not over at the as-of moment (the last one once all are).
std::size_t currentJornadaIndex(const SeasonData& season);

// How a match stands at a moment, as the live lists show it.
struct LiveState {
  enum Phase { NotStarted, FirstHalf, HalfTime, SecondHalf, Finished, NoData } phase = NotStarted;
  int minute = 0;
  std::optional<Score> score;  // so far
};
LiveState liveStateAt(const Match& m, Moment moment);

// A short jackpot text, or "" when the jornada has none.
std::string jackpotText(int jornadaNumber);

}  // namespace mg::season
