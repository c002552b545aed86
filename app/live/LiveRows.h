#pragma once
// What the live list shows, worked out from today's live document without
// any display object: the rows, the text and color of each match's time or
// state, and the "Actualizado: " line.
#include <optional>
#include <string>
#include <vector>

#include "documents/LiveDocument.h"
#include "platform/ui/Color.h"

namespace mg::app {

// Finished black, in play green, not started brown.
ui::Color liveStateColor(TodayMatch::State state);

// Field 2 as the row shows it: a match not started whose field 2 is a clock
// time (it holds ":") reads "Hoy a las " + the time; every other case shows
// field 2 unchanged.
std::string liveTimeText(const TodayMatch& match);

struct LiveListPlan {
  // One row per entry of more than 3 bytes, in document order.
  std::vector<TodayMatch> matches;
  // An empty partidos: the list holds the single "no match" row instead.
  bool noMatchesRow = false;
  // "Actualizado: " + fecha when the document has fecha.
  std::optional<std::string> updatedLine;
};

LiveListPlan planLiveList(const LiveDocument& document);

}  // namespace mg::app
