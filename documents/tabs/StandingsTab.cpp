#include "documents/tabs/StandingsTab.h"

#include <utility>

#include "common/Text.h"
#include "documents/tabs/InfoList.h"

namespace mg::app {

int localAwayRows(StandingsView view) { return view == StandingsView::LSegunda ? 22 : 20; }

std::string generalCell(StandingsView view, int column, std::string_view field) {
  const std::string text = mg::removeSpaces(field);
  if (column == 1) return smallNumber(text);
  if (column == 2) return (view == StandingsView::Segunda ? " " : "  ") + text;
  if (column >= 8 && column <= 10 && text == "-") return "  -";
  return text;
}

std::string localAwayCell(int field, std::string_view text) {
  const std::string shown = mg::removeSpaces(text);
  if (field == 1) return smallNumber(shown);
  if (field == 2) return "  " + shown;
  return shown;
}

namespace {
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

std::string shortenSequenceName(StandingsView view, std::string_view name) {
  static const std::pair<std::string_view, std::string_view> kPrimera[] = {
      {"La Coruña", ""},          {"Espanyol Barcelona", "Espanyol"}, {"Rayo Vallecano", "R.Vallecano"},
      {"Real Sociedad", "R.Sociedad"}, {"Athletic Bilbao", "Ath.Bilbao"}, {"Sporting Gijón", "Sporting"},
      {"Atlético Madrid", "Atl.Madrid"}};
  static const std::pair<std::string_view, std::string_view> kSegunda[] = {
      {"Deportivo Alavés", "Alavés"}, {"Tarragona", ""}, {"Real Zaragoza", "Zaragoza"},
      {"Athletic Bilbao", "Ath.Bilbao"}, {"Real Valladolid", "Valladolid"}};
  std::string out(name);
  if (view == StandingsView::Secuencias)
    for (const auto& [from, to] : kPrimera) replaceAll(out, from, to);
  else
    for (const auto& [from, to] : kSegunda) replaceAll(out, from, to);
  return out;
}

std::vector<SequenceLetter> sequenceLetters(StandingsView view, std::string_view entry) {
  const int wrapField = view == StandingsView::Secuencias2 ? 44 : 40;
  const auto fields = entryFields(entry);
  std::vector<SequenceLetter> out;
  int column = 1;
  bool second = false;
  for (int n = 2; n <= static_cast<int>(fields.size()); ++n) {
    const std::string& f = fields[static_cast<std::size_t>(n - 1)];
    if (f.size() != 1) continue;
    if (n == wrapField) {
      second = true;
      column = 1;
    }
    ++column;
    out.push_back({f[0], fieldAt(fields, n + 1), column, second});
  }
  return out;
}

}  // namespace mg::app
