#pragma once
// Readers of the analysis tab: the three rankings of five (los5mas) and the
// three conditions of each (los5cond), laid out in an 18-row plan.
#include <string>
#include <string_view>

namespace mg::app {

// Field 1 of a ranking entry trimmed and cut to the match number: its first
// byte when the trimmed text is five bytes long, else its first two; one
// leading space below 10.
std::string los5masNumber(std::string_view field1);
// Fields 2 and 3: trimmed, inner spaces kept.
std::string los5masText(std::string_view field);
// A condition field as it stands; a one-byte text gets one leading space.
std::string conditionText(std::string_view field);

struct AnalysisRow {
  bool header = false;
  std::string title;       // header rows: "Los más 1", "Los más duda", "Los más 2"
  int rankingEntry = 0;    // data rows: the los5mas entry shown (1-based)
  bool headings = false;   // the "Mín." / "Máx." headings on the right
  int conditionEntry = 0;  // the los5cond entry on the right (1-based), 0 for none
};

// Row r (1-based) of the table.
AnalysisRow analysisRow(int r);
// Rows of the table for a los5mas field: its pieces plus two.
int analysisRowCount(std::string_view los5mas);

}  // namespace mg::app
