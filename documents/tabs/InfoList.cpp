/*
 * Cuts a field into entries, fields and cells; tableCells chains the other readers, so each of its
 * rows has exactly the asked number of cells, short entries padded with empty ones and extra
 * fields dropped.
 */
#include "documents/tabs/InfoList.h"

#include "common/Text.h"

namespace mg::app {

std::vector<std::string> infoEntries(std::string_view field) {
  auto pieces = mg::split(field, '|');
  // "a|b|" gives "a" and "b", but "a|b" only "a". pop_back relies on split returning at least one
  // piece, even for empty text.
  pieces.pop_back();
  return pieces;
}

bool hasNoEntries(std::string_view field) { return field.find('|') == std::string_view::npos; }

std::vector<std::string> entryFields(std::string_view entry) { return mg::split(entry, ';'); }

std::string fieldAt(const std::vector<std::string>& fields, int n) {
  if (n < 1 || n > static_cast<int>(fields.size())) return {};
  return fields[static_cast<std::size_t>(n - 1)];
}

std::string smallNumber(std::string_view numberText) {
  const std::string text(numberText);
  if (text.empty()) return text;
  for (char c : text)
    if (c < '0' || c > '9') return text;
  // Below 10 means a single digit once leading zeros are gone.
  std::size_t first = text.find_first_not_of('0');
  // The stripped digits only decide the padding; the text keeps its zeros, so "07" becomes " 07"
  // and "10" stays as it is.
  const std::string digits = first == std::string::npos ? "0" : text.substr(first);
  return digits.size() == 1 ? " " + text : text;
}

std::vector<std::vector<std::string>> tableCells(std::string_view field, int columns) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& entry : infoEntries(field)) {
    const auto fields = entryFields(entry);
    std::vector<std::string> cells;
    for (int c = 1; c <= columns; ++c) cells.push_back(fieldAt(fields, c));
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace mg::app
