#pragma once
// The random fill (randomQuin): one more sign drawn for every match row, one
// goal value for each team of match 15. Code and name stay as they are.
#include <functional>

#include "app/core/Prediction.h"
#include "platform/Device.h"

namespace mg::app {

// A whole number from lo to hi, both included.
using RandomSource = std::function<int(int lo, int hi)>;

// Rows 1 to 14: draws 1, 2 or 3 and marks "1", "X" or "2" at that position;
// nothing is unmarked and the "R" mark stays. Rows 15 and 16: draws one of
// four and the row becomes "0***", "*1**", "**2*" or "***M".
void randomQuin(Prediction& prediction, const RandomSource& random);
void randomQuin(Prediction& prediction, platform::Device& device);

}  // namespace mg::app
