#pragma once
// Brute force over the columns of a coupon, the reference the automaton and
// the server are checked against, and random filters and chances.
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/bets/ColumnFilters.h"
#include "common/bets/FilteredCoupon.h"

namespace mg::bets::test {

inline constexpr char kSigns[] = {'1', 'X', '2'};

// Every column of the coupon in the server's order (row 1 slowest, signs in
// the order 1, X, 2).
inline void forEachColumn(const RowMarks& marks, const std::function<void(const std::string&)>& visit) {
  std::string column(kFilterRows, '?');
  std::function<void(std::size_t)> fill = [&](std::size_t row) {
    if (row == kFilterRows) return visit(column);
    for (int s = 0; s < 3; ++s)
      if (marks[row] >> s & 1) {
        column[row] = kSigns[s];
        fill(row + 1);
      }
  };
  fill(0);
}

inline std::vector<std::string> keptByBruteForce(const RowMarks& marks, const ColumnFilters& filters) {
  std::vector<std::string> kept;
  forEachColumn(marks, [&](const std::string& c) {
    if (keepsColumn(filters, c)) kept.push_back(c);
  });
  return kept;
}

// Marks from 14 texts such as "1X2", "1", "X2".
inline RowMarks marksOf(const std::array<const char*, kFilterRows>& rows) {
  RowMarks marks{};
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (const char* c = rows[r]; *c; ++c) {
      if (*c == '1') marks[r] |= 1;
      if (*c == 'X') marks[r] |= 2;
      if (*c == '2') marks[r] |= 4;
    }
  return marks;
}

inline RowChances randomChances(std::mt19937& rng) {
  std::uniform_real_distribution<double> share(0.02, 1.0);
  RowChances chances{};
  for (auto& row : chances) {
    double sum = 0;
    for (double& p : row) sum += p = share(rng);
    for (double& p : row) p /= sum;
  }
  return chances;
}

// A random filter: each condition on with a chance of one half, its range
// drawn within the condition's bounds, so some filters keep everything,
// some nothing, and most a part.
inline ColumnFilters randomFilters(std::mt19937& rng, const Favourites& favourites) {
  ColumnFilters filters;
  filters.favourites = favourites;
  for (Condition c : kConditions) {
    ConditionRange& r = filters[c];
    r.on = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    std::uniform_int_distribution<int> value(conditionLeast(c), conditionMost(c));
    int a = value(rng), b = value(rng);
    if (a > b) std::swap(a, b);
    r.min = a;
    r.max = b;
  }
  return filters;
}

}  // namespace mg::bets::test
