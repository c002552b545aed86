#pragma once
// The player's own conditions on the single columns of a direct coupon: a
// column of 14 signs is kept only when every condition that is on holds.
//
//   ones, draws, twos   how many of its signs are 1, X, 2
//   variants            how many are X or 2
//   changes             rows whose sign differs from the row before it
//   longest run         the longest stretch of rows with one sign
//   favourites          rows whose sign is the favourite of that row's
//                       forecast (its most likely sign)
//
// Each condition holds when its measure lies in [min, max]. Rows without a
// favourite (no usable forecast) never count as favourites.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mg::bets {

inline constexpr int kFilterRows = 14;

enum class Condition { Ones, Draws, Twos, Variants, Changes, LongestRun, Favourites };
inline constexpr int kConditionCount = 7;
inline constexpr std::array<Condition, kConditionCount> kConditions = {
    Condition::Ones,    Condition::Draws,      Condition::Twos,      Condition::Variants,
    Condition::Changes, Condition::LongestRun, Condition::Favourites};

inline constexpr int conditionIndex(Condition c) { return static_cast<int>(c); }

// The smallest and largest value a measure can take over 14 rows.
int conditionLeast(Condition c);
int conditionMost(Condition c);

struct ConditionRange {
  bool on = false;
  int min = 0;
  int max = 0;
  bool operator==(const ConditionRange&) const = default;
};

// The marked signs of each row: bit 0 for 1, bit 1 for X, bit 2 for 2.
using RowMarks = std::array<std::uint8_t, kFilterRows>;

// The favourite sign index (0 for 1, 1 for X, 2 for 2) of each row, or -1.
using Favourites = std::array<int, kFilterRows>;
// The chances of 1, X and 2 of each row.
using RowChances = std::array<std::array<double, 3>, kFilterRows>;

// The favourite of each row: its most likely sign; a tie for the top
// between two signs goes to the first in the order 1, X, 2, and a row whose
// three chances are equal has none.
Favourites favouritesOf(const RowChances& chances);

struct ColumnFilters {
  std::array<ConditionRange, kConditionCount> ranges{};
  Favourites favourites{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  ConditionRange& operator[](Condition c) { return ranges[static_cast<std::size_t>(conditionIndex(c))]; }
  const ConditionRange& operator[](Condition c) const {
    return ranges[static_cast<std::size_t>(conditionIndex(c))];
  }
  // Whether any condition is on: a coupon without one is not filtered.
  bool any() const;
  bool operator==(const ColumnFilters&) const = default;
};

// A filter that makes sense: each range within its condition's bounds and
// min <= max; the message names the first condition that is not.
std::optional<std::string> filtersFault(const ColumnFilters& filters);

// The seven measures of one column of 14 signs ('1', 'X', '2').
using ColumnMeasures = std::array<int, kConditionCount>;
ColumnMeasures measureColumn(std::string_view signs, const Favourites& favourites);

// Whether a column of these measures keeps under the filters, condition by
// condition.
bool keepsMeasures(const ColumnFilters& filters, const ColumnMeasures& measures);
bool keepsColumn(const ColumnFilters& filters, std::string_view signs);

// The names the app and the command line use: "Unos", "Equis", "Doses",
// "Variantes", "Interrupciones", "Racha máxima", "Favoritos".
std::string_view conditionName(Condition c);

// One short line naming the filters that are on: "X 3-6 · 2 0-4 · Int. 4-9";
// "" without any.
std::string filtersLine(const ColumnFilters& filters);

}  // namespace mg::bets
