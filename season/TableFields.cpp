#include <algorithm>
#include <map>

#include "season/ClubNames.h"
#include "season/DocumentFields.h"

namespace mg::season {

namespace {

constexpr std::size_t kRecentMatches = 4;

std::string goalsOrDash(const TableRow& r, int value) { return r.played == 0 ? "-" : std::to_string(value); }

std::string signedDifference(const TableRow& r) {
  if (r.played == 0) return "-";
  const int d = r.goalDifference();
  return d > 0 ? "+" + std::to_string(d) : std::to_string(d);
}

std::string shortRow(const TableRow& r, std::size_t position) {
  return std::to_string(position) + ";" + fieldSafe(shortClubName(r.club)) + ";" + std::to_string(r.points()) + ";" +
         std::to_string(r.played) + ";" + std::to_string(r.won) + ";" + std::to_string(r.drawn) + ";" +
         std::to_string(r.lost) + ";" + goalsOrDash(r, r.goalsFor) + ";" + goalsOrDash(r, r.goalsAgainst) + "|";
}

}  // namespace

std::string generalField(const JornadaFacts& facts, Division division) {
  std::string out;
  const auto& table = facts.overall[divisionIndex(division)];
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TableRow& r = table[i];
    out += std::to_string(i + 1) + ";" + fieldSafe(shortClubName(r.club)) + ";" + std::to_string(r.points()) + ";" +
           std::to_string(r.played) + ";" + std::to_string(r.won) + ";" + std::to_string(r.drawn) + ";" +
           std::to_string(r.lost) + ";" + goalsOrDash(r, r.goalsFor) + ";" + goalsOrDash(r, r.goalsAgainst) + ";" +
           signedDifference(r) + "|";
  }
  return out;
}

std::string generalLocalAwayField(const JornadaFacts& facts, Division division) {
  std::string out;
  const int i = divisionIndex(division);
  for (const auto* table : {&facts.home[i], &facts.away[i]})
    for (std::size_t p = 0; p < table->size(); ++p) out += shortRow((*table)[p], p + 1);
  return out;
}

std::string secuenciaField(const JornadaFacts& facts, Division division) {
  const int i = divisionIndex(division);
  std::vector<const Match*> ordered = facts.known[i];
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Match* a, const Match* b) { return a->start() < b->start(); });
  std::string out;
  for (const TableRow& r : facts.overall[i]) {
    std::string entry = fieldSafe(shortClubName(r.club));
    for (const Match* m : ordered) {
      if (m->home != r.club && m->away != r.club) continue;
      entry += ";";
      entry += outcomeLetter(*m->full, m->home == r.club);
      entry += ";J" + std::to_string(m->matchday) + " " + fieldSafe(shortClubName(m->home)) + " " +
               scoreText(*m->full) + " " + fieldSafe(shortClubName(m->away));
    }
    out += entry + "|";
  }
  return out;
}

std::string general4UField(const SeasonData& season, const JornadaFacts& facts) {
  // Primera over each club's last four results: who comes in form.
  const auto& known = facts.known[divisionIndex(Division::Primera)];
  std::map<std::string, std::vector<const Match*>> recent;
  std::vector<const Match*> ordered = known;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Match* a, const Match* b) { return a->start() > b->start(); });
  std::vector<const Match*> chosen;
  for (const Match* m : ordered) {
    auto& h = recent[m->home];
    auto& a = recent[m->away];
    if (h.size() < kRecentMatches) h.push_back(m);
    if (a.size() < kRecentMatches) a.push_back(m);
  }
  std::vector<TableRow> rows;
  for (const std::string& club : season.primera.clubs) {
    TableRow row;
    row.club = club;
    for (const Match* m : recent[club]) {
      const bool home = m->home == club;
      const int mine = home ? m->full->home : m->full->away;
      const int theirs = home ? m->full->away : m->full->home;
      ++row.played;
      row.goalsFor += mine;
      row.goalsAgainst += theirs;
      (mine > theirs ? row.won : mine == theirs ? row.drawn : row.lost) += 1;
    }
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const TableRow& a, const TableRow& b) {
    if (a.points() != b.points()) return a.points() > b.points();
    if (a.goalDifference() != b.goalDifference()) return a.goalDifference() > b.goalDifference();
    return a.goalsFor > b.goalsFor;
  });
  std::string out;
  for (std::size_t p = 0; p < rows.size(); ++p) out += shortRow(rows[p], p + 1);
  return out;
}

}  // namespace mg::season
