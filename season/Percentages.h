#pragma once
// The forecast as the coupon shows it: whole percentages that add up to 100
// and the four reference signs derived from them.
#include <array>
#include <string>

#include "season/ForecastModel.h"

namespace mg::season {

// Largest-remainder rounding, so the three whole numbers always add up to 100.
std::array<int, 3> wholePercentages(const Outcome3& forecast);

struct ReferenceSigns {
  std::string base;      // the likeliest sign
  std::string logico;    // the likeliest sign when it reaches 50 %, else the likeliest two as a double
  std::string sorpresa;  // the second likeliest sign
  std::string bomba;     // the least likely sign
};

ReferenceSigns referenceSigns(const std::array<int, 3>& percentages);

char signLetter(int index);  // '1', 'X', '2'

}  // namespace mg::season
