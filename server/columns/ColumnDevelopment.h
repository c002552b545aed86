#pragma once
// The single columns of a coupon, one line each, in the column file's layout
// (common/wire/ColumnLine.h): characters 1 to 14 the signs of rows 1 to 14,
// characters 15 and 16 the goals of the two teams of match 15, lines
// separated by a line feed (none after the last).
//
// The development is a product of factors: each free row is one factor of
// its marked signs, the reduced or conditioned rows together are one factor
// of the bet's words, and each goal row is a factor of its marked values.
// Column i is read off i in mixed radix, so any byte range can be produced
// on its own and the file is streamed, never held whole. A range is written
// as an odometer: the first line of the range is read off its index, each
// next line is the last one with its fastest factor stepped and any carry
// patched in, so a piece of thousands of lines costs no allocation.
//
// A filtered direct coupon develops only the columns its filters keep, in
// the same order (server/columns/FilteredColumns.h).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/wire/ColumnLine.h"
#include "server/columns/ColumnOrder.h"
#include "server/columns/FilteredColumns.h"

namespace mg::server {

using wire::kColumnChars;
inline constexpr std::size_t kLineBytes = kColumnLineBytes;

class ColumnDevelopment {
 public:
  // Nothing, with a reason, when the rows do not fit the bet type (an "R"
  // coupon whose reduced rows are not the code's triples and doubles, a "C"
  // coupon with fewer multiples than its condition needs), the development
  // is larger than kMaxColumns, or its filters are refused (filters that keep
  // no column: "Ninguna columna cumple los filtros").
  static std::optional<ColumnDevelopment> plan(const ColumnOrder& order, std::string* why = nullptr);

  std::uint64_t count() const { return count_; }
  std::uint64_t byteSize() const { return count_ * kLineBytes - 1; }
  // Column i (from 0), 16 characters.
  std::string column(std::uint64_t index) const;
  // Bytes [offset, offset + length) of the file, clipped to its end.
  std::string bytes(std::uint64_t offset, std::size_t length) const;
  // The same bytes written to `out`; how many were written.
  std::size_t write(std::uint64_t offset, char* out, std::size_t length) const;
  // The lines of the largest block, of at most `atMost` lines, in which
  // only the fastest factors move: the product of the fastest factors'
  // choices, taken from the fastest while it stays within `atMost`. Every
  // block of these lines that starts at a multiple of them holds the same
  // changes from line to line, only the slower factors' characters differ,
  // and they stay put within it. 1 for a filtered coupon, whose columns
  // follow no such pattern.
  std::uint64_t blockLines(std::uint64_t atMost) const;
  // The bytes a copy of this plan keeps while it is served, the filtered
  // columns' blocks included (they are shared by the copies of one plan).
  std::uint64_t heldBytes() const;

 private:
  // A factor's positions and choices live in the arrays below, so a plan
  // is one small object and one string: a server holding the plans of many
  // streams at once keeps them in few heap blocks.
  struct Factor {
    std::uint8_t firstPosition = 0;  // its first entry in positions_
    std::uint8_t width = 0;          // character positions it fills
    std::uint32_t choices = 0;
    std::uint32_t firstChar = 0;  // its first choice in chars_, `width` characters a choice
  };

  // The characters of choice `digit` of factor `f` placed into a line.
  void place(char* line, std::size_t f, std::size_t digit) const;
  // The same into each of `count` lines laid end to end.
  void placeInEveryLine(char* lines, std::uint64_t count, std::size_t f, std::size_t digit) const;

  std::array<Factor, kColumnChars> factors_{};
  std::size_t factorCount_ = 0;
  std::array<std::uint8_t, kColumnChars> positions_{};  // 0-based character positions
  std::string chars_;
  std::uint64_t count_ = 0;
  // Shared by the copies of one plan; set only for a filtered coupon.
  std::shared_ptr<const FilteredColumns> filtered_;
};

}  // namespace mg::server
