#pragma once
// The prize categories of the quiniela and the pleno al 15.
//
// A column wins by the number of its fourteen signs that are right: 14 the
// 1ª, 13 the 2ª, 12 the 3ª, 11 the 4ª, 10 the 5ª. The Especial needs all
// fourteen signs and the pleno al 15 right, and its winner collects the 1ª
// prize as well. The pleno (documents/Pleno.h) is the goals of each team of
// match 15 as "0", "1", "2" or "M" (three or more), in regular time.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/wire/ColumnLine.h"
#include "documents/Pleno.h"

namespace mg::app {

enum class PrizeCategory { Especial, First, Second, Third, Fourth, Fifth };

inline constexpr std::array<PrizeCategory, 6> kPrizeCategories = {
    PrizeCategory::Especial, PrizeCategory::First,  PrizeCategory::Second,
    PrizeCategory::Third,    PrizeCategory::Fourth, PrizeCategory::Fifth};
inline constexpr int kPrizeCategoryCount = static_cast<int>(kPrizeCategories.size());
// The fewest right signs that win anything.
inline constexpr int kLeastPrizeHits = 10;

inline constexpr int categoryIndex(PrizeCategory category) { return static_cast<int>(category); }

// "Especial", "1ª", "2ª", "3ª", "4ª", "5ª".
std::string_view categoryName(PrizeCategory category);
// The right signs the category needs: 14 for the Especial and the 1ª, then 13 to 10.
int categoryHits(PrizeCategory category);

// The best category a column reaches with `hits` right signs; the pleno
// counts only with all fourteen. Nothing below 10 hits.
std::optional<PrizeCategory> columnCategory(int hits, bool plenoRight);

// Characters 15 and 16 of a column line, when both are goal values exactly
// (byte for byte: "m" is not "M"); nothing for a shorter line.
std::optional<Pleno> plenoOfLine(std::string_view line);

}  // namespace mg::app
