#pragma once
// Readers of the four one-row-per-match tabs: comments, forecast, timetable
// and history.
#include <optional>
#include <string>
#include <string_view>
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
// Row height by word count; past the listed range the rows keep growing by
// about two units a word so that the whole text fits.
int commentRowHeight(int wordCount);

// Cell texts as the tables show them (column 1-based).
std::string pronosticoCell(int column, std::string_view field);
std::string horarioCell(int column, std::string_view field);
std::string historicoCell(int column, std::string_view field);
// The five season labels of the history header for a clock year: "18" .. "22" in 2024.
std::vector<std::string> historicoSeasonLabels(int clockYear);

}  // namespace mg::app
