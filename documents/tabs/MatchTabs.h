#pragma once
// Readers of the four one-row-per-match tabs: comments, forecast, timetable
// and history.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg::app {

struct Comment {
  std::string title;                // the first ":" piece
  std::vector<std::string> pieces;  // the text, one piece per ":" field
};

std::vector<Comment> readComentarios(std::string_view field);
// Label k (1-based) of numjor; "" when the field is absent or too short.
std::string numjorLabel(const std::optional<std::string>& numjor, int k);

// The text whose spaces decide the row height, and the text shown.
std::string commentCountingText(int k, const Comment& c);
std::string commentShownText(int k, const Comment& c, std::string_view label);
// Spaces in the counting text plus one.
int commentWordCount(int k, const Comment& c);

// Cell texts as the tables show them (column 1-based).
std::string pronosticoCell(int column, std::string_view field);
std::string horarioCell(int column, std::string_view field);
std::string historicoCell(int column, std::string_view field);
// The first year of the season a day belongs to: a season starts in July,
// so 15/03/2024 lies in 2023 (2023-24) and 21/12/2026 in 2026 (2026-27).
int seasonFirstYear(int year, int month);
// The year and month of a jornada's date "dd/mm/yyyy"; nothing for any other text.
std::optional<std::pair<int, int>> jornadaYearMonth(std::string_view fecha);
// The five season labels of the history header: the first years, last two
// digits, of the five seasons before the jornada's own ("18" .. "22" for a
// jornada of 2023-24). The jornada's season is told by its date `fecha`, or
// by the clock's year and month when the date is not readable.
std::vector<std::string> historicoSeasonLabels(std::string_view fecha, int clockYear, int clockMonth);

}  // namespace mg::app
