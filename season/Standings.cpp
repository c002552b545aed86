#include "season/Standings.h"

#include <algorithm>
#include <map>
#include <set>

namespace mg::season {

namespace {

void addResult(TableRow& row, int scored, int conceded) {
  ++row.played;
  row.goalsFor += scored;
  row.goalsAgainst += conceded;
  if (scored > conceded)
    ++row.won;
  else if (scored == conceded)
    ++row.drawn;
  else
    ++row.lost;
}

std::map<std::string, TableRow> tally(const std::vector<const Match*>& results, const std::set<std::string>& among,
                                      Venue venue) {
  std::map<std::string, TableRow> rows;
  for (const Match* m : results) {
    if (!m->full || !among.count(m->home) || !among.count(m->away)) continue;
    if (venue != Venue::Away) addResult(rows[m->home], m->full->home, m->full->away);
    if (venue != Venue::Home) addResult(rows[m->away], m->full->away, m->full->home);
  }
  return rows;
}

bool byGoals(const TableRow& a, const TableRow& b) {
  if (a.goalDifference() != b.goalDifference()) return a.goalDifference() > b.goalDifference();
  return a.goalsFor > b.goalsFor;
}

}  // namespace

std::vector<TableRow> computeTable(const std::vector<const Match*>& results, const std::vector<std::string>& clubs,
                                   Venue venue) {
  const std::set<std::string> everyone(clubs.begin(), clubs.end());
  auto rows = tally(results, everyone, venue);
  std::vector<TableRow> table;
  std::map<std::string, std::size_t> givenOrder;
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    givenOrder[clubs[i]] = i;
    TableRow row = rows[clubs[i]];
    row.club = clubs[i];
    table.push_back(row);
  }
  auto fallback = [&](const TableRow& a, const TableRow& b) {
    if (a.played == 0 || b.played == 0) {
      if ((a.played == 0) != (b.played == 0)) return a.played != 0;
      return givenOrder[a.club] < givenOrder[b.club];
    }
    if (byGoals(a, b) || byGoals(b, a)) return byGoals(a, b);
    return givenOrder[a.club] < givenOrder[b.club];
  };
  std::stable_sort(table.begin(), table.end(), [&](const TableRow& a, const TableRow& b) {
    if (a.points() != b.points()) return a.points() > b.points();
    return fallback(a, b);
  });
  if (venue != Venue::All) return table;

  // Clubs level on points: the matches among them decide, but only once every
  // one of those matches has been played (until then goal difference does).
  for (std::size_t start = 0; start < table.size();) {
    std::size_t end = start + 1;
    while (end < table.size() && table[end].points() == table[start].points() && table[end].played > 0) ++end;
    if (end - start >= 2 && table[start].played > 0) {
      std::set<std::string> group;
      for (std::size_t i = start; i < end; ++i) group.insert(table[i].club);
      const auto mini = tally(results, group, Venue::All);
      std::size_t playedAmong = 0;
      for (const auto& [club, row] : mini) playedAmong += static_cast<std::size_t>(row.played);
      const std::size_t needed = group.size() * (group.size() - 1) * 2;  // two legs, counted for both sides
      if (playedAmong == needed) {
        std::stable_sort(table.begin() + static_cast<std::ptrdiff_t>(start),
                         table.begin() + static_cast<std::ptrdiff_t>(end), [&](const TableRow& a, const TableRow& b) {
                           const TableRow& ma = mini.at(a.club);
                           const TableRow& mb = mini.at(b.club);
                           if (ma.points() != mb.points()) return ma.points() > mb.points();
                           if (ma.goalDifference() != mb.goalDifference())
                             return ma.goalDifference() > mb.goalDifference();
                           return fallback(a, b);
                         });
      }
    }
    start = end;
  }
  return table;
}

int positionOf(const std::vector<TableRow>& table, const std::string& club) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].club == club) return static_cast<int>(i + 1);
  return 0;
}

char outcomeLetter(const Score& score, bool forHome) {
  const int mine = forHome ? score.home : score.away;
  const int theirs = forHome ? score.away : score.home;
  return mine > theirs ? 'G' : mine == theirs ? 'E' : 'P';
}

std::string signOf(const Score& score) {
  return score.home > score.away ? "1" : score.home == score.away ? "X" : "2";
}

}  // namespace mg::season
