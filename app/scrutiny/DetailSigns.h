#pragma once
// What the scrutiny detail shows of one column line: its characters 1 to 16,
// each marked against the result slot of its row.
#include <string>
#include <string_view>
#include <vector>

#include "app/scrutiny/model/ColumnList.h"
#include "app/scrutiny/model/JornadaResults.h"

namespace mg::app {

inline constexpr int kDetailSigns = kPredictionRows;

enum class SignMark {
  NoResult,  // the row has no result ("*"): black
  Hit,       // the character equals the result: green
  Miss,      // red
};

struct DetailSign {
  int position = 0;  // 1 to 16
  std::string text;  // what is drawn for the character
  SignMark mark = SignMark::NoResult;
};

SignMark signMark(char sign, const std::string& slot);

// The characters 1 to 16 that the line has: a shorter line gives fewer, and
// the carriage return that ends a line is no character of the column. A byte
// that is not printable ASCII is drawn as "?", marked by its own value.
std::vector<DetailSign> detailSigns(std::string_view line, const ScrutinyResults& results);

}  // namespace mg::app
