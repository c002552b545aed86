/*
 * Turns a score text into two goal characters and back, leaving digits to goalValue and accepting
 * "M" on top of them.
 */
#include "documents/Pleno.h"

#include "common/Text.h"
#include "documents/MatchRecord.h"

namespace mg::app {

std::optional<char> plenoValue(std::string_view goals) {
  if (mg::all_trim(goals) == "M") return 'M';
  const auto value = goalValue(goals);
  if (!value) return std::nullopt;
  // goalValue yields a one-character string whenever it yields anything, so front() is the whole
  // value.
  return value->front();
}

std::optional<Pleno> plenoOfScore(std::string_view score) {
  const std::size_t dash = score.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto home = plenoValue(score.substr(0, dash));
  const auto away = plenoValue(score.substr(dash + 1));
  if (!home || !away) return std::nullopt;
  return Pleno{*home, *away};
}

std::string plenoText(const Pleno& pleno) { return std::string{pleno.home, '-', pleno.away}; }

}  // namespace mg::app
