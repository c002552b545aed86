#pragma once
// Reads a column file line by line without holding it whole: one column per
// line, lines separated by line feeds. A carriage return before a line feed
// stays part of the line. A final line feed ends the last line rather than
// starting an empty one, so "a\nb\n" holds two columns and the empty file
// none; a blank line between two others is a column of its own.
//
// A column needs only its first sixteen bytes; of a longer line the reader
// keeps at most kKeptLineBytes, so a file of one endless line cannot use up
// the memory. Such a line still counts as one column.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace mg::app {

inline constexpr std::size_t kKeptLineBytes = 1024;

class ColumnLines {
 public:
  explicit ColumnLines(std::istream& in, std::size_t chunkBytes = 64 * 1024);

  // The next line, valid until the following call; false at the end.
  bool next(std::string_view& line);

 private:
  bool fill();

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::string pending_;  // a line that runs over the end of the buffer
  bool eof_ = false;
};

}  // namespace mg::app
