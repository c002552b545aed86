#pragma once
// Where the information tabs place their rows: the analysis tab's 18-row
// plan and the comment rows' heights. The texts in them are read by
// documents/tabs.
#include <string>
#include <string_view>

namespace mg::app {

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

// Row height by word count; past the listed range the rows keep growing by
// about two units a word so that the whole text fits.
int commentRowHeight(int wordCount);

}  // namespace mg::app
