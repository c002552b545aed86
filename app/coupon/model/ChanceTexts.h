#pragma once
// How the chances read: a percentage for a likely event, "1 entre N" for a
// rare one, where a percentage would be a row of zeros.
#include <string>

namespace mg::app {

// Below this chance an event is rare.
inline constexpr double kRareChance = 0.01;

// "1 entre N", N the nearest whole number to 1 / chance, its thousands
// separated by dots: "1 entre 4.782.969". "0 %" for no chance at all.
std::string oddsText(double chance);
// A percentage with a decimal comma, two decimals under 10 % and one above:
// "3,47 %", "45,2 %", "100,0 %".
std::string percentText(double chance);
// The percentage for a likely chance, the odds for a rare one.
std::string chanceText(double chance);
// An expected number of columns: from 1.000 up a whole number with its
// thousands separated by dots ("16.016"), two decimals from 1 up, two
// significant digits below ("0,0021"), and under 0,0001 a power of ten
// ("3,7·10⁻⁷"), "0" for none.
std::string expectedText(double columns);

// A whole number with its thousands separated by dots: "4.782.969".
std::string thousandsText(unsigned long long n);

}  // namespace mg::app
