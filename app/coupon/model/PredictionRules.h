#pragma once
// Reading and rewriting the rows of a prediction. A sign is marked when its
// character occurs anywhere in the row; marking rewrites only its own position
// and keeps the other positions and the "R" mark.
#include <optional>
#include <string_view>

#include "app/core/Prediction.h"

namespace mg::app {

// Unmarked positions: the number of "*" in the row.
int unmarkedCount(std::string_view rowText);
bool carriesReduction(std::string_view rowText);  // the row holds "R"
bool isMarked(std::string_view rowText, char sign);

// Position (1-based) of a sign in a row: "1" 1, "X" 2, "2" 3 for rows 1 to 14;
// "0" 1, "1" 2, "2" 3, "M" 4 for rows 15 and 16. Nothing for anything else.
std::optional<int> signPosition(int row, char sign);

// Marks the sign when it is not marked and unmarks it ("*") when it is.
// False (nothing changed) for a row or sign that does not exist.
bool toggleSign(Prediction& prediction, int row, char sign);
// Appends "R" to a match row, or removes it. False for rows outside 1 to 14.
bool toggleReduced(Prediction& prediction, int row);

struct Multiples {
  int triples = 0;
  int doubles = 0;
  bool operator==(const Multiples&) const = default;
};
// Over rows 1 to 14: rows with no "*" (triples) and with exactly one (doubles).
Multiples countMultiples(const Prediction& prediction);

}  // namespace mg::app
