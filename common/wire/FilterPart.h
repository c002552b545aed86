#pragma once
// The filters of a direct coupon as the fourth "#"-part of an "mgg"
// payload, after the rows:
//   conditions [":" favourites]
// The conditions that are on, joined by ",", each a letter and its range:
// "U" ones, "X" draws, "D" twos, "V" variants, "C" sign changes, "R" the
// longest run, "F" favourites, as in "X3-6,C4-9,F8-14". With "F" the
// favourite of each of the 14 rows follows, "1", "X", "2" or "*" for none:
// the server cannot know the forecast the app counted by. A coupon without
// filters has no fourth part, so older payloads read as they always did.
#include <optional>
#include <string>
#include <string_view>

#include "common/bets/ColumnFilters.h"

namespace mg::wire {

// "" when no condition is on.
std::string writeFilterPart(const bets::ColumnFilters& filters);

struct FilterPartReading {
  std::optional<bets::ColumnFilters> filters;
  std::string error;  // short, never echoes the input
};

// Refuses, at the first fault: no condition, an unknown or repeated letter,
// a range that does not read or lies outside the condition's bounds or has
// min above max, favourites missing with "F" or present without it, and
// favourites that are not 14 of "1", "X", "2", "*".
FilterPartReading readFilterPart(std::string_view text);

}  // namespace mg::wire
