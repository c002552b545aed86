#pragma once
// The lines of one hit count, as the detail lists them, without a string
// per line: positions in the column file that are read when a row is drawn.
//
// A file of usual lines only (16 characters and a line feed each) has line
// n at 17 * n, so its list holds a line number of 4 bytes per line, or
// nothing at all when it lists every line; any other file holds the offset
// of each listed line (8 bytes), with its top bit telling a short line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/scrutiny/model/ColumnFile.h"

namespace mg::app {

// Lines of this many bytes or fewer get no row in the detail.
inline constexpr std::size_t kDetailShortLine = 13;

bool hasDetailRow(std::string_view line);

class ColumnList {
 public:
  // Every line of a file of `lines` usual lines.
  static std::shared_ptr<const ColumnList> everyUsualLine(std::shared_ptr<const ColumnFile> file, std::uint64_t lines);
  // The given line numbers of a file of usual lines.
  static std::shared_ptr<const ColumnList> usualLines(std::shared_ptr<const ColumnFile> file,
                                                      std::vector<std::uint32_t> numbers);
  // Lines starting at the given offsets; lengths beside them only as "short".
  static std::shared_ptr<const ColumnList> atOffsets(std::shared_ptr<const ColumnFile> file,
                                                     std::vector<std::uint64_t> offsetsAndShortFlags);
  // The given lines, held in memory as a file of their own.
  static std::shared_ptr<const ColumnList> ofLines(const std::vector<std::string>& lines);

  // The flag of atOffsets for a line of kDetailShortLine bytes or fewer.
  static constexpr std::uint64_t kShortFlag = std::uint64_t{1} << 63;

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  // The first 17 bytes of line i (fewer when it is shorter), without its line
  // feed: enough for its 16 characters and a carriage return after them.
  std::string head(std::size_t i) const;
  // Whether line i has more than 13 bytes, the lines the detail shows.
  bool isShown(std::size_t i) const;
  // The same list without the lines the detail does not show; this list
  // itself when it has none of them.
  std::shared_ptr<const ColumnList> shownOnly(const std::shared_ptr<const ColumnList>& self) const;

  const ColumnFile& file() const { return *file_; }

 private:
  std::uint64_t offsetOf(std::size_t i) const;

  std::shared_ptr<const ColumnFile> file_;
  std::uint64_t every_ = 0;  // every usual line, when the vectors are empty
  std::vector<std::uint32_t> numbers_;
  std::vector<std::uint64_t> offsets_;
  bool byOffsets_ = false;
};

}  // namespace mg::app
