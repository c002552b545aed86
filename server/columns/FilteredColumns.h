#pragma once
// The kept columns of a filtered direct coupon, in the order of the
// unfiltered development with the columns the filters drop left out, so
// any byte range can be written on its own.
//
// Only kept columns are ever made: the rows are walked through the
// automaton of the filters (common/bets/FilteredCoupon.h), whose table of
// completions says how many kept columns lie below each step, so a branch
// that keeps none is never entered and the line at any index is found by
// one walk down. The last rows are laid out once per automaton state, as
// whole lines with every goal value: a block that every column reaching that
// state shares. Writing copies a block and lays the first rows' signs over
// each of its lines, so the cost per line is that of a copy.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/bets/FilteredCoupon.h"

namespace mg::server {

class FilteredColumns {
 public:
  // The most bytes the laid-out blocks may take; fewer rows are laid out
  // when the blocks of more would pass it.
  static constexpr std::uint64_t kBlockBudget = 2u << 20;

  // goals: the goal pairs of match 15 in development order, two characters each.
  FilteredColumns(const bets::RowMarks& marks, const bets::ColumnFilters& filters, std::vector<std::string> goals,
                  std::uint64_t blockBudget = kBlockBudget);

  std::uint64_t count() const { return count_; }
  // Column i (from 0), 16 characters.
  std::string column(std::uint64_t index) const;
  // Bytes [offset, offset + length) of the lines laid end to end, each with
  // its line feed; the caller clips at the end of the file.
  void write(std::uint64_t offset, char* out, std::size_t length) const;
  // The rows laid out per state, for the tests: the first rows are walked.
  int walkedRows() const { return walked_; }
  // The bytes this plan keeps on the heap while it is served: the laid-out
  // blocks, their index and the automaton of the filters.
  std::uint64_t heldBytes() const;

 private:
  struct Path {
    std::array<int, bets::kFilterRows + 1> state{};
    std::array<int, bets::kFilterRows> sign{};
    std::array<char, 16> prefix{};
  };
  // The path to the column at `index` and the line within its block.
  Path locate(std::uint64_t index, std::uint64_t& line) const;
  // The next walked path with any kept column; false after the last.
  bool advance(Path& path) const;
  void descendFirst(Path& path, int from) const;

  bets::FilteredCoupon coupon_;
  std::vector<std::string> goals_;
  std::uint64_t count_ = 0;
  int walked_ = 0;
  // Per state of row walked_: where its block starts, in lines, and its lines.
  std::vector<std::uint64_t> blockStart_;
  std::vector<std::uint64_t> blockLines_;
  std::vector<char> blocks_;
  // The walked rows' characters and the mask over them in a line's first 16 bytes.
  std::array<std::uint64_t, 2> mask_{};
};

}  // namespace mg::server
