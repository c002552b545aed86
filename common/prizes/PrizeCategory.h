#pragma once
// The prize categories of the quiniela and the pleno al 15.
//
// A column wins by the number of its fourteen signs that are right: 14 the
// 1ª, 13 the 2ª, 12 the 3ª, 11 the 4ª, 10 the 5ª. The Especial needs all
// fourteen signs and the pleno al 15 right, and its winner collects the 1ª
// prize as well. The pleno is the goals of each team of match 15 as "0",
// "1", "2" or "M" (three or more), in regular time.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/wire/ColumnLine.h"

namespace mg::prizes {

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

// The two goal values of match 15, each '0', '1', '2' or 'M'.
struct Pleno {
  char home = '0';
  char away = '0';
  bool operator==(const Pleno&) const = default;
};

inline constexpr int kGoalValues = 4;  // 0, 1, 2, M
inline constexpr std::string_view kGoalValueChars = wire::kGoalChars;

// One team's goals written as a whole number (blanks around it allowed) as a
// goal value: '0', '1', '2', or 'M' for more than two, however many digits.
// Nothing for anything else, "M" itself included.
std::optional<char> goalCountValue(std::string_view goals);
// One team's goals as a pleno value: a whole number (blanks around it
// allowed; above 2 is "M") or "M" itself. Nothing for anything else.
std::optional<char> plenoValue(std::string_view goals);
// A score text "2-1", "3 - 0" or "M-1" as a pleno; nothing when it holds no
// "-" or either side is not a goal value.
std::optional<Pleno> plenoOfScore(std::string_view score);
// Characters 15 and 16 of a column line, when both are goal values exactly
// (byte for byte: "m" is not "M"); nothing for a shorter line.
std::optional<Pleno> plenoOfLine(std::string_view line);
// "2-M".
std::string plenoText(const Pleno& pleno);

}  // namespace mg::prizes
