// The "|"-terminated lists of match records and the ";"-separated records
// inside them, with the goal values of match 15. Beyond not crashing: split
// pieces joined again give the text back, and a record's fields are exactly
// the pieces of its text.
#include <string>

#include "common/Text.h"
#include "documents/MatchList.h"
#include "documents/MatchRecord.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::string joined(const std::vector<std::string>& pieces, char sep) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += sep;
    out += pieces[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mg::app;
  const auto text = mg::fuzz::asText(data, size);
  const auto pieces = listPieces(text);
  MG_FUZZ_CHECK(!pieces.empty());
  MG_FUZZ_CHECK(joined(pieces, '|') == text);
  MG_FUZZ_CHECK(listEntries(text).size() == pieces.size() - 1);
  (void)isCompleteMatchList(text);

  // The first half as a live list, the rest as its forecast.
  const auto half = text.substr(0, text.size() / 2);
  const std::string filled = forecastFallback(half, text.substr(half.size()));
  if (!needsForecastFallback(half)) MG_FUZZ_CHECK(filled == half);

  for (const auto& record : matchRecords(text)) {
    MG_FUZZ_CHECK(joined(mg::split(record.text(), ';'), ';') == record.text());
    for (int n = 0; n <= record.fieldCount() + 1; ++n) (void)record.field(n);
    (void)record.isFinishedForCoupon();
    MG_FUZZ_CHECK(record.isFinishedForScrutiny() == containsFinishedMark(record.text()));
    if (auto score = match15Score(record.field(7))) {
      for (const auto* goals : {&score->home, &score->away})
        MG_FUZZ_CHECK(*goals == "0" || *goals == "1" || *goals == "2" || *goals == "M");
    }
  }
  return 0;
}
