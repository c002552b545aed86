/*
 * Splits a record at ";" once, on construction, and answers from those fields or the raw text
 * whether a match is finished and what match 15's goals are.
 */
#include "documents/MatchRecord.h"

#include "common/Text.h"
#include "common/prizes/PrizeCategory.h"

namespace mg::app {

MatchRecord::MatchRecord(std::string_view text) : text_(text), fields_(mg::split(text, ';')) {}

// A number out of range gets the shared static empty string, so returning a reference works there
// too; a reference to a real field lives only as long as the record.
const std::string& MatchRecord::field(int n) const {
  static const std::string kEmpty;
  if (n < 1 || n > fieldCount()) return kEmpty;
  return fields_[static_cast<std::size_t>(n - 1)];
}

bool MatchRecord::isFinishedForCoupon() const {
  return field(5).find("Fin") != std::string::npos || field(6).find("Fin") != std::string::npos;
}

// Stricter than the coupon's test: "Final" in field 5 passes there but not here, nor does a
// closing "Fin" without a ";" after it.
bool MatchRecord::isFinishedForScrutiny() const { return containsFinishedMark(text_); }

bool containsFinishedMark(std::string_view recordText) {
  return recordText.find(";Fin;") != std::string_view::npos;
}

std::optional<std::string> goalValue(std::string_view goals) {
  const auto value = prizes::goalCountValue(goals);
  if (!value) return std::nullopt;
  return std::string(1, *value);
}

std::optional<Match15Score> match15Score(std::string_view field7) {
  if (field7.find('-') == std::string_view::npos) return std::nullopt;
  const auto parts = mg::split(field7, '-');
  auto home = goalValue(parts[0]);
  auto away = goalValue(parts[1]);
  if (!home || !away) return std::nullopt;
  return Match15Score{*home, *away};
}

}  // namespace mg::app
