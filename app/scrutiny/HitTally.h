#pragma once
// The hits of columns against a jornada's results, and the tally of a
// scrutiny: for every number of hits from 0 to 14, how many columns reached
// it and their lines in file order.
//
// The lines of each count are packed into one buffer, since a column file
// may hold millions of them and a string apiece would cost several times the
// file's own size.
#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scrutiny/JornadaResults.h"

namespace mg::app {

inline constexpr int kMaxHits = kScoredRows;

// The rows i from 1 to 14 whose result slot is "*" or equals byte i of the
// line (byte for byte: "x" never matches "X"). A line too short for byte i
// still gets the hit of a "*" slot i.
int columnHits(std::string_view line, const ScrutinyResults& results);

// The same rule with the results read once, for scoring many columns.
class ColumnScorer {
 public:
  explicit ColumnScorer(const ScrutinyResults& results);
  int hits(std::string_view line) const;

 private:
  static constexpr int kAnySign = -1;   // "*": every column hits
  static constexpr int kNoSign = -2;    // a result no single byte equals
  std::array<int, kScoredRows> expected_{};
};

class HitTally {
 public:
  void clear();
  // Scores one column and files its line under its number of hits.
  void add(std::string_view line, const ScrutinyResults& results);
  void add(std::string_view line, const ColumnScorer& scorer) { addWithHits(line, scorer.hits(line)); }
  void addWithHits(std::string_view line, int hits);

  // Columns with `hits` hits (0 to 14; 0 outside that range).
  std::size_t count(int hits) const;
  std::size_t total() const;
  // Their lines in file order.
  std::vector<std::string> lines(int hits) const;

 private:
  struct Lines {
    std::string bytes;
    std::vector<std::size_t> ends;  // end of each line in bytes
  };
  std::array<Lines, kMaxHits + 1> byHits_;
};

// Scores every line of a column file, read line by line.
HitTally scoreColumns(std::istream& file, const ScrutinyResults& results);

// A row of the summary: the number of columns, " aciertos de ", the hits.
std::string summaryRowText(std::size_t columns, int hits);

}  // namespace mg::app
