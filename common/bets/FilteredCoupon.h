#pragma once
// A direct coupon under the player's filters, counted exactly without
// enumerating its columns.
//
// The columns are walked row by row as an automaton whose state holds what
// the conditions that are on need so far: the numbers of 1 and X (2 and the
// variants follow from them and the row), the sign changes, the current run
// and the longest one, the favourites, and the last sign. A state that can
// no longer meet a condition, whatever the remaining rows hold, is dropped
// as it is made, and a count no maximum bounds stops at its minimum, so the
// states stay few. One forward pass builds the states of every row and
// their transitions; one backward pass gives each state the number of
// columns that complete it. That backward table is what the data server
// walks to develop only surviving columns and what the chances are summed
// over.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/bets/ColumnFilters.h"

namespace mg::bets {

// The marks of 14 row texts whose positions are "1", "X", "2" or "*".
RowMarks rowMarks(const std::array<std::string_view, kFilterRows>& rows);

inline constexpr int kHitsCount = kFilterRows + 1;  // 0 to 14
using HitChances = std::array<double, kHitsCount>;

class FilteredCoupon {
 public:
  // The filters are taken as they are; check them with filtersFault first.
  FilteredCoupon(const RowMarks& marks, const ColumnFilters& filters);
  // Hands its tables to the next count on this thread (see the .cpp).
  ~FilteredCoupon();
  FilteredCoupon(const FilteredCoupon&) = default;
  FilteredCoupon(FilteredCoupon&&) noexcept = default;
  FilteredCoupon& operator=(const FilteredCoupon&) = default;
  FilteredCoupon& operator=(FilteredCoupon&&) noexcept = default;

  // Sign columns of the coupon that every condition keeps.
  std::uint64_t columns() const { return completions_.empty() ? 0 : completions_[0]; }

  // The chance that the winning column is in the coupon and kept.
  double keptChance(const RowChances& chances) const;
  // The chance that the filters keep the winning column when the coupon
  // holds it: keptChance over the coupon's own chance; 0 when the coupon
  // cannot hold it.
  double survival(const RowChances& chances) const;
  // The expected number of kept columns with each number of hits.
  HitChances expectedHits(const RowChances& chances) const;

  // The automaton itself, for walking the kept columns in order. The start
  // is state 0 of row 0; a state of row r is a column's first r signs.
  static constexpr int kStart = 0;
  // The state after `sign` (0, 1, 2) on `row` from `state`, or -1 when the
  // sign is not marked or the column can no longer be kept.
  int next(int row, int state, int sign) const {
    return children_[(at(row) + static_cast<std::size_t>(state)) * 3 + static_cast<std::size_t>(sign)];
  }
  // Kept columns that begin with the signs that led to `state` of `row`.
  std::uint64_t completions(int row, int state) const {
    return completions_[at(row) + static_cast<std::size_t>(state)];
  }
  // The states of a row, 0 to 14.
  std::size_t states(int row) const { return at(row + 1) - at(row); }
  // States made in all; what the passes cost.
  std::size_t stateCount() const { return completions_.size(); }

 private:
  // Where the states of `row` begin in the rows' states laid end to end.
  std::size_t at(int row) const { return firstState_[static_cast<std::size_t>(row)]; }

  RowMarks marks_;
  // firstState_[r] for r from 0 to 14, and the number of states at 15 (row
  // 14 has at most one state, the kept end, which completes one column).
  std::array<std::size_t, kFilterRows + 2> firstState_{};
  // children_[3 * (at(r) + state) + sign]: a state of row r + 1, or -1; for
  // the rows 0 to 13. One block for all rows, and one for the completions,
  // which the next count on the thread takes over when this one is done.
  std::vector<std::int32_t> children_;
  std::vector<std::uint64_t> completions_;
};

}  // namespace mg::bets
