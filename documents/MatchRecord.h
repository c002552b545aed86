#pragma once
// One ";"-separated record of a match list (forecast, live results of a
// jornada, or previous results). Fields are numbered from 1, as the server
// documents them; a field beyond the record's end reads as empty.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::app {

class MatchRecord {
 public:
  explicit MatchRecord(std::string_view text);

  const std::string& text() const { return text_; }
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  // Field n (1-based); "" when the record has fewer fields.
  const std::string& field(int n) const;

  // The coupon's test: field 5 or field 6 contains "Fin".
  bool isFinishedForCoupon() const;
  // The scrutinizer's test: some inner field is exactly "Fin" (";Fin;" in the text).
  bool isFinishedForScrutiny() const;

 private:
  std::string text_;
  std::vector<std::string> fields_;
};

// The scrutinizer's test on the raw record text.
bool containsFinishedMark(std::string_view recordText);

// Goals of one team of match 15 as a coupon value: "0", "1", "2", or "M" for
// more than two. Blanks around the digits are ignored; anything that is not a
// whole number gives nothing.
std::optional<std::string> goalValue(std::string_view goals);

struct Match15Score {
  std::string home;  // "0", "1", "2" or "M"
  std::string away;
};
// Field 7 of record 15 ("2-1", "3 - 0"): split at "-"; nothing when it holds
// no "-" or either side is not a number.
std::optional<Match15Score> match15Score(std::string_view field7);

}  // namespace mg::app
