#pragma once
// League tables by the rules of the Spanish leagues: three points a win, one a
// draw; clubs level on points are split first by the matches among them (once
// all of those are played), then by goal difference, then by goals scored.
#include <string>
#include <vector>

#include "season/Fixture.h"

namespace mg::season {

enum class Venue { All, Home, Away };

struct TableRow {
  std::string club;
  int played = 0;
  int won = 0;
  int drawn = 0;
  int lost = 0;
  int goalsFor = 0;
  int goalsAgainst = 0;
  int points() const { return 3 * won + drawn; }
  int goalDifference() const { return goalsFor - goalsAgainst; }
};

// The table of the given clubs over the given played matches (each must have a
// score), in table order. Clubs without a match stand at the end in the order given.
std::vector<TableRow> computeTable(const std::vector<const Match*>& results, const std::vector<std::string>& clubs,
                                   Venue venue);

// Position of each club (1-based) in a table.
int positionOf(const std::vector<TableRow>& table, const std::string& club);

// Outcome of a score for one side: 'G' won, 'E' drawn, 'P' lost.
char outcomeLetter(const Score& score, bool forHome);
// "1", "X" or "2".
std::string signOf(const Score& score);

}  // namespace mg::season
