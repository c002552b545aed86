#include "app/info/model/AnalysisTab.h"

#include "app/info/model/InfoList.h"
#include "common/Text.h"

namespace mg::app {

std::string los5masNumber(std::string_view field1) {
  const std::string trimmed = mg::all_trim(field1);
  const std::string kept = trimmed.substr(0, trimmed.size() == 5 ? 1 : 2);
  return smallNumber(kept);
}

std::string los5masText(std::string_view field) { return mg::all_trim(field); }

std::string conditionText(std::string_view field) {
  return field.size() == 1 ? " " + std::string(field) : std::string(field);
}

AnalysisRow analysisRow(int r) {
  AnalysisRow row;
  static const char* kTitles[] = {"Los más 1", "Los más duda", "Los más 2"};
  if (r == 1 || r == 7 || r == 13) {
    row.header = true;
    row.title = kTitles[(r - 1) / 6];
    return row;
  }
  const int headersAbove = r < 7 ? 1 : r < 13 ? 2 : 3;
  row.rankingEntry = r - headersAbove;
  const int inGroup = r - (headersAbove - 1) * 6;  // 2..6 within the group's rows
  const int group = headersAbove - 1;
  if (inGroup == 2) row.headings = true;
  if (inGroup >= 3 && inGroup <= 5) row.conditionEntry = group * 3 + (inGroup - 2);
  return row;
}

int analysisRowCount(std::string_view los5mas) { return static_cast<int>(mg::split(los5mas, '|').size()) + 2; }

}  // namespace mg::app
