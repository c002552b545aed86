#pragma once
// A live document: {"update": {"partidos": ..., "fecha": ...}}. The match list
// comes in two forms: the match-record form of a jornada ("live" + N +
// ".json") and today's form (live.json), entries separated by "@" whose
// fields are separated by "|".
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/Decoded.h"

namespace mg::app {

class LiveDocument {
 public:
  // Needs an object whose "update" is an object. A missing or non-text
  // "partidos" reads as the empty list (which is incomplete, so the coupon
  // asks for the document again).
  static Decoded<LiveDocument> fromJson(const nlohmann::json& whole);
  static Decoded<LiveDocument> parse(std::string_view text);

  const std::string& partidos() const { return partidos_; }
  // Time of the server's last update; optional.
  const std::optional<std::string>& fecha() const { return fecha_; }

 private:
  std::string partidos_;
  std::optional<std::string> fecha_;
};

// One match of today's list.
struct TodayMatch {
  enum class State { NotStarted, InPlay, Finished };

  std::string entry;       // the whole entry text
  std::string firstLine;   // field 1
  std::string timeOrState; // field 2: kick-off time, minute or state
  std::string secondLine;  // field 3
  std::string score;       // field 4
  // Field 5 with every "ULGOL" removed, when field 5 contains "ULGOL".
  std::optional<std::string> lastGoal;
  // Judged on the whole entry: "Fin" anywhere finishes it, else "'" anywhere
  // means in play.
  State state = State::NotStarted;
};

// Entries of more than 3 bytes, in document order.
std::vector<TodayMatch> todayMatches(std::string_view partidos);
TodayMatch readTodayEntry(std::string_view entry);

}  // namespace mg::app
