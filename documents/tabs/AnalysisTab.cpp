/*
 * Prepares the analysis tab's cells from raw fields, with lengths counted in bytes.
 */
#include "documents/tabs/AnalysisTab.h"

#include "common/Text.h"
#include "documents/tabs/InfoList.h"

namespace mg::app {

std::string los5masNumber(std::string_view field1) {
  const std::string trimmed = mg::all_trim(field1);
  // The length is judged after trimming: "12345" keeps "1", shown as " 1", while "1234" keeps
  // "12".
  const std::string kept = trimmed.substr(0, trimmed.size() == 5 ? 1 : 2);
  return smallNumber(kept);
}

std::string los5masText(std::string_view field) { return mg::all_trim(field); }

std::string conditionText(std::string_view field) {
  return field.size() == 1 ? " " + std::string(field) : std::string(field);
}

}  // namespace mg::app
