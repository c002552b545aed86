#include "season/check/BuiltFigures.h"

#include <filesystem>
#include <map>

#include "documents/JornadaDocument.h"
#include "documents/LiveDocument.h"
#include "documents/MatchList.h"
#include "documents/MatchRecord.h"
#include "documents/check/CheckText.h"
#include "documents/tabs/AnalysisTab.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/MatchTabs.h"
#include "documents/tabs/StandingsTab.h"

namespace mg::season {

namespace {

using app::entryFields;
using app::fieldAt;
using app::infoEntries;
using check::isScore;
using check::isSign;
using check::isWholeNumber;
using check::readWhole;
using check::Problems;
using Teams = std::vector<std::pair<std::string, std::string>>;

constexpr int kMatchRows = 15;

void expectEntries(Problems& p, const std::string& name, const std::string& text, int entries) {
  const auto n = static_cast<int>(infoEntries(text).size());
  if (n != entries) p.add(name, std::to_string(n) + " entries, expected " + std::to_string(entries));
}

Teams forecastFigures(Problems& p, const app::JornadaDocument& doc) {
  Teams teams;
  int row = 0;
  for (const app::MatchRecord& r : app::matchRecords(doc.fieldOr("analisis"))) {
    ++row;
    const std::string where = "analisis row " + std::to_string(row);
    if (r.field(1) != std::to_string(row)) p.add(where, "field 1 is not the row number");
    teams.emplace_back(r.field(2), r.field(3));
    int sum = 0, best = -1, bestIndex = 0;
    for (int f = 5; f <= 7; ++f) {
      if (!isWholeNumber(r.field(f))) {
        p.add(where, "percentage \"" + r.field(f) + "\" is not a whole number");
        continue;
      }
      const int v = std::stoi(r.field(f));
      sum += v;
      if (v > best) best = v, bestIndex = f - 5;
    }
    if (sum != 100) p.add(where, "percentages add up to " + std::to_string(sum));
    static const char* kSigns[] = {"1", "X", "2"};
    if (r.field(9) != kSigns[bestIndex]) p.add(where, "Base is not the likeliest sign");
    for (int f = 9; f <= 12; ++f)
      if (r.field(f).empty() || r.field(f).find_first_not_of("1X2") != std::string::npos)
        p.add(where, "field " + std::to_string(f) + " is not a sign");
  }
  return teams;
}

void matchTabFigures(Problems& p, const app::JornadaDocument& doc, const Teams& teams) {
  expectEntries(p, "numjor", doc.fieldOr("numjor"), kMatchRows);

  const std::string comentarios = doc.fieldOr("comentarios");
  expectEntries(p, "comentarios", comentarios, kMatchRows);
  int k = 0;
  for (const app::Comment& c : app::readComentarios(comentarios)) {
    ++k;
    const std::string where = "comentarios entry " + std::to_string(k);
    if (c.pieces.empty()) p.add(where, "a title without text");
    if (app::commentWordCount(k, c) > 164) p.add(where, "longer than the tallest comment row");
    if (k <= static_cast<int>(teams.size()) &&
        mg::removeSpaces(c.title) != mg::removeSpaces(teams[static_cast<std::size_t>(k - 1)].first + "-" +
                                                      teams[static_cast<std::size_t>(k - 1)].second))
      p.add(where, "title \"" + c.title + "\" is not the row's match");
  }

  const std::string horario = doc.fieldOr("horario");
  expectEntries(p, "horario", horario, kMatchRows);
  k = 0;
  for (const auto& cells : app::tableCells(horario, app::kHorarioFields)) {
    ++k;
    // A day without the match may be empty or "-".
    int filled = 0;
    for (int c = 4; c <= 10; ++c) {
      const std::string day = mg::removeSpaces(cells[static_cast<std::size_t>(c - 1)]);
      filled += day.empty() || day == "-" ? 0 : 1;
    }
    if (filled != 1) p.add("horario entry " + std::to_string(k), "kick-off not in exactly one weekday column");
    if (app::horarioCell(1, cells[0]) != app::smallNumber(std::to_string(k)))
      p.add("horario entry " + std::to_string(k), "first field is not the row number");
  }

  const std::string ultimas5 = doc.fieldOr("ultimas5");
  expectEntries(p, "ultimas5", ultimas5, kMatchRows);
  k = 0;
  for (const auto& cells : app::tableCells(ultimas5, app::kUltimas5Fields)) {
    ++k;
    for (int c = 4; c <= 6; ++c) {
      const std::string& v = cells[static_cast<std::size_t>(c - 1)];
      if (v != "-" && !isWholeNumber(v)) p.add("ultimas5 entry " + std::to_string(k), "count \"" + v + "\"");
    }
    for (int c = 8; c <= 12; ++c) {
      const std::string& v = cells[static_cast<std::size_t>(c - 1)];
      if (v != "-" && !isScore(v)) p.add("ultimas5 entry " + std::to_string(k), "season result \"" + v + "\"");
    }
  }
}

void analysisFigures(Problems& p, const app::JornadaDocument& doc, const Teams& teams) {
  int k = 0;
  for (const std::string& entry : infoEntries(doc.fieldOr("los5mas"))) {
    ++k;
    const auto f = entryFields(entry);
    const std::string number = mg::all_trim(app::los5masNumber(fieldAt(f, 1)));
    if (!isWholeNumber(number) || teams.size() < 14) continue;
    const int row = std::stoi(number);
    if (row < 1 || row > 14) continue;
    const auto& t = teams[static_cast<std::size_t>(row - 1)];
    if (app::los5masText(fieldAt(f, 2)) != mg::all_trim(t.first) ||
        app::los5masText(fieldAt(f, 3)) != mg::all_trim(t.second))
      p.add("los5mas entry " + std::to_string(k), "teams are not those of row " + number);
  }
  k = 0;
  for (const std::string& entry : infoEntries(doc.fieldOr("los5cond"))) {
    ++k;
    const auto f = entryFields(entry);
    if (!isWholeNumber(fieldAt(f, 2)) || !isWholeNumber(fieldAt(f, 3)) ||
        std::stoi(fieldAt(f, 2)) > std::stoi(fieldAt(f, 3)) || std::stoi(fieldAt(f, 3)) > 5)
      p.add("los5cond entry " + std::to_string(k), "minimum and maximum \"" + entry + "\"");
  }
}

// Rows add up, positions run 1..n, sequences hold one letter per match played.
void tableFigures(Problems& p, const app::JornadaDocument& doc, const CheckShape& shape) {
  struct Division {
    const char* general;
    const char* sequence;
    app::StandingsView view;
    int clubs;
  };
  const Division divisions[] = {
      {"general1", "secuencia", app::StandingsView::Secuencias, shape.primeraClubs},
      {"general2", "secuencia2", app::StandingsView::Secuencias2, shape.segundaClubs}};
  for (const Division& d : divisions) {
    const std::string general = doc.fieldOr(d.general);
    expectEntries(p, d.general, general, d.clubs);
    std::map<std::string, int> played;
    int k = 0;
    for (const auto& c : app::tableCells(general, app::kGeneralFields)) {
      ++k;
      const std::string where = std::string(d.general) + " entry " + std::to_string(k);
      if (c[0] != std::to_string(k)) p.add(where, "position is not " + std::to_string(k));
      bool numbers = true;
      for (int i = 3; i <= 7; ++i) numbers = numbers && isWholeNumber(c[static_cast<std::size_t>(i - 1)]);
      if (!numbers) {
        p.add(where, "points or counts are not numbers");
        continue;
      }
      const int pts = std::stoi(c[2]), j = std::stoi(c[3]), g = std::stoi(c[4]), e = std::stoi(c[5]),
                l = std::stoi(c[6]);
      if (pts != 3 * g + e) p.add(where, "points are not 3 a win and 1 a draw");
      if (j != g + e + l) p.add(where, "matches played do not add up");
      played[mg::removeSpaces(c[1])] = j;
    }
    const std::string sequence = doc.fieldOr(d.sequence);
    expectEntries(p, d.sequence, sequence, d.clubs);
    k = 0;
    for (const std::string& entry : infoEntries(sequence)) {
      ++k;
      const auto letters = app::sequenceLetters(d.view, entry);
      const std::string club = mg::removeSpaces(fieldAt(entryFields(entry), 1));
      if (played.count(club) && played[club] != static_cast<int>(letters.size()))
        p.add(std::string(d.sequence) + " entry " + std::to_string(k),
              std::to_string(letters.size()) + " letters for " + std::to_string(played[club]) + " matches");
    }
  }
  expectEntries(p, "general4U", doc.fieldOr("general4U"), shape.primeraClubs);
}

}  // namespace

std::vector<std::string> checkJornadaFigures(std::string_view text, const CheckShape& shape) {
  Problems p;
  const auto doc = check::decoded<app::JornadaDocument>(p, text);
  if (!doc) return p.take();
  const std::string status = doc->fieldOr("status");
  if (status != "open" && status != "closed") p.add("status", "\"" + status + "\", the builder writes open or closed");
  const Teams teams = forecastFigures(p, *doc);
  matchTabFigures(p, *doc, teams);
  analysisFigures(p, *doc, teams);
  tableFigures(p, *doc, shape);
  return p.take();
}

std::vector<std::string> checkJornadaLiveFigures(std::string_view text) {
  Problems p;
  const auto doc = check::decoded<app::LiveDocument>(p, text);
  if (!doc) return p.take();
  if (!doc->fecha()) p.add("fecha", "missing");
  int k = 0;
  for (const app::MatchRecord& r : app::matchRecords(doc->partidos())) {
    ++k;
    const std::string where = "partidos row " + std::to_string(k);
    if (r.field(1) != std::to_string(k)) p.add(where, "field 1 is not the row number");
    if (r.fieldCount() < 4) continue;
    if (r.fieldCount() != 8) p.add(where, "a live record of " + std::to_string(r.fieldCount()) + " fields");
    const std::string& score = r.field(7);
    if (score.empty()) {
      if (!r.field(8).empty()) p.add(where, "a sign without a score");
      if (r.isFinishedForCoupon()) p.add(where, "finished without a score");
      continue;
    }
    if (!isScore(score)) p.add(where, "score \"" + score + "\"");
    else if (r.field(8) != check::signOfScore(score)) p.add(where, "sign does not match the score");
  }
  return p.take();
}

std::vector<std::string> checkSeasonFigures(const std::string& dir, const CheckShape& shape) {
  std::vector<std::string> problems;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const check::FolderFile kind = check::documentNamed(name).kind;
    std::vector<std::string> found;
    if (kind == check::FolderFile::Jornada || kind == check::FolderFile::Current)
      found = checkJornadaFigures(readWhole(entry.path()), shape);
    else if (kind == check::FolderFile::JornadaLive)
      found = checkJornadaLiveFigures(readWhole(entry.path()));
    for (const std::string& f : found) problems.push_back(name + ": " + f);
  }
  if (ec) problems.push_back(dir + ": cannot be listed");
  return problems;
}

}  // namespace mg::season
