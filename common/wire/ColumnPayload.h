#pragma once
// The coupon of an "mgg" request, its payload:
//   base64(jornada "#" bet-type code "#" 16 row texts joined by "-")
// Rows 1 to 14 are sign rows: the positions "1", "X", "2" each the sign or
// "*", at least one marked, and an optional "R" after them for a reduced
// row ("1**", "*X2", "1X2R"). Rows 15 and 16 are goal rows: the positions
// "0", "1", "2", "M" each the value or "*", at least one marked ("0***",
// "*12M"). The code holds "-" itself ("R-13-4-0-6,75€"); "#" never occurs
// in a code or a row, so the three parts split cleanly. A filtered direct
// coupon adds a fourth part, its filters (common/wire/FilterPart.h).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bets/ColumnFilters.h"

namespace mg::wire {

inline constexpr int kCouponRows = 16;
inline constexpr int kSignRows = 14;
// A payload longer than this cannot be a coupon of any bet type.
inline constexpr std::size_t kMaxPayloadBytes = 512;
// The most decoded bytes whose base64 fits in kMaxPayloadBytes.
inline constexpr std::size_t kMaxPayloadTextBytes = kMaxPayloadBytes / 4 * 3;

struct ColumnPayload {
  std::string jornada;
  std::string code;
  std::vector<std::string> rows;  // rows 1 to 16 as marked
  std::optional<bets::ColumnFilters> filters = std::nullopt;  // only with a condition on
  bool operator==(const ColumnPayload&) const = default;
};

// base64(jornada "#" code "#" rows joined by "-"); the rows as they are, so
// the reader is the one to refuse a coupon that is not whole.
std::string writeColumnPayload(const ColumnPayload& payload);

struct ColumnPayloadReading {
  std::optional<ColumnPayload> payload;
  std::string error;  // short, never echoes the input
};

// Which bet-type codes the reader takes; an empty filter takes any.
using BetCodeFilter = std::function<bool(std::string_view code)>;

// Checks in this order, refusing at the first that fails: not empty, at most
// kMaxPayloadBytes, strict base64, three "#"-parts (or four with filters), a
// jornada 1 to 90, a code the filter takes, 16 rows, each row of its form,
// and the filters as their reader takes them.
ColumnPayloadReading readColumnPayload(std::string_view payload, const BetCodeFilter& knownCode = {});
// The same checks on the decoded text: at most kMaxPayloadTextBytes (so
// whatever it takes is a payload readColumnPayload takes too), then from the
// three parts on.
ColumnPayloadReading readColumnPayloadText(std::string_view text, const BetCodeFilter& knownCode = {});

bool isSignRow(std::string_view row);
bool isGoalRow(std::string_view row);

}  // namespace mg::wire
