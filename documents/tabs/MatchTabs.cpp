/*
 * Prepares the texts of the tabs that go match by match. Comments are first cut into a title and
 * pieces, which the text builders then join again for counting or showing. The cell functions
 * clean one field according to its column, and the season labels are worked out from the jornada's
 * date, or from the clock when that date cannot be read.
 */
#include "documents/tabs/MatchTabs.h"

#include "common/Text.h"
#include "documents/tabs/InfoList.h"

namespace mg::app {

std::vector<Comment> readComentarios(std::string_view field) {
  std::vector<Comment> out;
  for (const std::string& entry : infoEntries(field)) {
    // The colons are lost here: "A:b:c" gives title "A" and pieces "b" and "c", later shown as "b
    // c ".
    auto pieces = mg::split(entry, ':');
    Comment c;
    c.title = pieces.front();
    c.pieces.assign(pieces.begin() + 1, pieces.end());
    out.push_back(std::move(c));
  }
  return out;
}

std::string numjorLabel(const std::optional<std::string>& numjor, int k) {
  if (!numjor) return {};
  // Unlike infoEntries, the piece after the last "|" counts, so "a|b" holds two labels.
  const auto labels = mg::split(*numjor, '|');
  if (k < 1 || k > static_cast<int>(labels.size())) return {};
  return labels[static_cast<std::size_t>(k - 1)];
}

// Leaves out the label of commentShownText, whose two leading spaces would raise the word count.
std::string commentCountingText(int k, const Comment& c) {
  std::string text = std::to_string(k) + ". " + c.title + "\n";
  for (const std::string& p : c.pieces) text += p + " ";
  return text;
}

std::string commentShownText(int k, const Comment& c, std::string_view label) {
  std::string text = std::to_string(k) + ". " + c.title + "  " + std::string(label) + "\n";
  for (const std::string& p : c.pieces) text += p + " ";
  return text;
}

int commentWordCount(int k, const Comment& c) {
  int spaces = 0;
  for (char ch : commentCountingText(k, c)) spaces += ch == ' ' ? 1 : 0;
  // Counts single spaces, not line breaks: "1. A B\nc d " has four, giving 5.
  return spaces + 1;
}

std::string pronosticoCell(int column, std::string_view field) {
  const std::string text = mg::removeSpaces(field);
  return column == 1 ? smallNumber(text) : text;
}

std::string horarioCell(int column, std::string_view field) { return pronosticoCell(column, field); }

std::string historicoCell(int column, std::string_view field) {
  const std::string text = mg::removeSpaces(field);
  if (column == 1) return smallNumber(text);
  if (column >= 8 && column <= 12 && text == "-") return "  -";
  return text;
}

// A season starts in July: June 2024 belongs to 2023, July 2024 to 2024.
int seasonFirstYear(int year, int month) { return month >= 7 ? year : year - 1; }

std::optional<std::pair<int, int>> jornadaYearMonth(std::string_view fecha) {
  const std::string text = mg::removeSpaces(fecha);
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  // With every digit checked, stoi below cannot throw. The day's range is not tested, as only
  // month and year are returned.
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const int month = std::stoi(text.substr(3, 2));
  const int year = std::stoi(text.substr(6, 4));
  if (month < 1 || month > 12) return std::nullopt;
  return std::pair{year, month};
}

std::vector<std::string> historicoSeasonLabels(std::string_view fecha, int clockYear, int clockMonth) {
  const auto date = jornadaYearMonth(fecha);
  const int season = date ? seasonFirstYear(date->first, date->second) : seasonFirstYear(clockYear, clockMonth);
  // The latest finished season is the one before the jornada's.
  const int latest = season - 1 - 2000;
  std::vector<std::string> out;
  // Five labels, oldest first: a date in October 2024 gives season 2024, latest 23, so "19" to
  // "23".
  for (int s = latest - 4; s <= latest; ++s) out.push_back(std::to_string(s));
  return out;
}

}  // namespace mg::app
