#pragma once
// How the information tabs cut a document field into rows and cells: entries
// at "|" (the piece after the last "|" is no entry), fields at ";", numbered
// from 1, a missing field reading as empty. These are the readers the tabs
// draw from, kept apart from any display object.
#include <string>
#include <string_view>
#include <vector>

namespace mg::app {

// Fields per entry of each list, as the tabs lay them out in columns.
constexpr int kAnalisisShownFields = 12;
constexpr int kHorarioFields = 10;
constexpr int kUltimas5Fields = 12;
constexpr int kGeneralFields = 10;
constexpr int kGeneralLocalAwayMinFields = 3;
constexpr int kLos5masMinFields = 3;
constexpr int kLos5condFields = 3;
constexpr int kUltimaFields = 4;
constexpr int kUltimaEsFields = 2;
constexpr int kUltimaRows = 15;
constexpr int kUltimaEsRows = 8;
constexpr int kProximaRows = 17;
constexpr int kLos5masEntries = 15;
constexpr int kLos5condEntries = 9;

// The text that stands for a list or an entry that is not there yet.
inline constexpr std::string_view kNotAvailable = "No disponible";

// Entries of a "|"-terminated list: the pieces less the last one.
std::vector<std::string> infoEntries(std::string_view field);
// A list field that holds no "|" has no entries; the tab shows its empty state.
bool hasNoEntries(std::string_view field);

// Fields of an entry, cut at ";".
std::vector<std::string> entryFields(std::string_view entry);
// Field n (1-based) of the cut entry; "" when it has fewer.
std::string fieldAt(const std::vector<std::string>& fields, int n);

// The first column's number: one leading space below 10.
std::string smallNumber(std::string_view numberText);

// A whole table: one row per entry, each with `columns` cells (raw, unchanged).
std::vector<std::vector<std::string>> tableCells(std::string_view field, int columns);

}  // namespace mg::app
