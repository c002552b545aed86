/*
 * Works out, by arithmetic on row numbers and word counts alone, which entries each analysis row
 * shows and how high a comment row is.
 */
#include "app/info/model/TabLayout.h"

#include "common/Text.h"

namespace mg::app {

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
  // Row 10 has two headers above it, so it shows ranking entry 8; it is fourth in its group and
  // gets condition 1 * 3 + 2 = 5.
  if (inGroup >= 3 && inGroup <= 5) row.conditionEntry = group * 3 + (inGroup - 2);
  return row;
}

int analysisRowCount(std::string_view los5mas) { return static_cast<int>(mg::split(los5mas, '|').size()) + 2; }

int commentRowHeight(int wordCount) {
  if (wordCount < 46) return 118;
  if (wordCount <= 84) return 200;
  if (wordCount <= 124) return 285;
  if (wordCount <= 164) return 360;
  // Joins the last step without a jump: 164 words give 360, 165 give 362.
  return 360 + (wordCount - 164) * 2;
}

}  // namespace mg::app
