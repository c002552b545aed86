#pragma once
// Readers of the standings tab: overall tables, home and away tables side by
// side, and each club's sequence of results.
#include <string>
#include <string_view>
#include <vector>

namespace mg::app {

enum class StandingsView { Primera, Segunda, LPrimera, LSegunda, Secuencias, Secuencias2 };

// Fixed data rows of the home and away views: one per club of the division.
int localAwayRows(StandingsView view);  // 20 or 22
// Cell of an overall table (columns 1 to 10), spaces removed and prefixes added.
std::string generalCell(StandingsView view, int column, std::string_view field);
// Cell of a home or away side (fields 1 to 3).
std::string localAwayCell(int field, std::string_view text);

// The view's name shortening of a sequence entry's club.
std::string shortenSequenceName(StandingsView view, std::string_view name);

struct SequenceLetter {
  char letter = 0;
  std::string result;  // the field after the letter
  int column = 0;      // 2.. within its line
  bool secondLine = false;
};
// The letters of a sequence entry, as the view draws them.
std::vector<SequenceLetter> sequenceLetters(StandingsView view, std::string_view entry);

}  // namespace mg::app
