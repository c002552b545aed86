#pragma once
// The bet-type table red.json: {"reducidas": {"reducidas": text}}, the text
// holding rows separated by "|" and fields by ";". A row whose field 1 is
// "cab" is a heading; any other row of at least four fields is a bet type.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "documents/Decoded.h"

namespace mg::app {

struct BetTypeRow {
  bool isHeading = false;
  std::string heading;    // heading rows: field 2
  std::string title;      // field 1
  std::string detail;     // field 2
  std::string price;      // field 3, as the user reads it
  std::string codeHead;   // field 4: "R-12-4-0", "C-...", "SM..."

  // The bet-type code a choice of this row makes: field 4, "-", field 3.
  std::string code() const;
};

struct BetTypeTable {
  std::vector<BetTypeRow> rows;  // headings and bet types, in table order
  // Rows (numbered from 1) that are neither a heading nor a bet type of four
  // fields, such as the empty row after a final "|"; they are not shown.
  std::vector<int> skippedRows;

  static Decoded<BetTypeTable> fromJson(const nlohmann::json& whole);
  static Decoded<BetTypeTable> parse(std::string_view text);
  // The table text itself (the inner "reducidas" string).
  static BetTypeTable fromText(std::string_view table);
};

}  // namespace mg::app
