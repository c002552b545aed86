// The bet-type table red.json and the bet-type codes in it (and in saved
// coupons). Beyond not crashing: a code's fields joined with "-" give the code
// back, and every row of a table that reads has a code that parses the same.
#include <string>

#include "app/coupon/model/BetTypeCode.h"
#include "documents/BetTypeTable.h"
#include "fuzz/FuzzCheck.h"

namespace {

void checkCode(std::string_view text) {
  using namespace mg::app;
  const auto code = BetTypeCode::parse(text);
  MG_FUZZ_CHECK(code.text == text);
  std::string joined;
  for (std::size_t i = 0; i < code.fields.size(); ++i) joined += (i ? "-" : "") + code.fields[i];
  MG_FUZZ_CHECK(joined == text);
  (void)coverage(code);
  (void)basePrice(code);
  (void)isReadableCode(code);
  for (int n = 0; n <= static_cast<int>(code.fields.size()) + 1; ++n) (void)code.field(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mg::app;
  const auto text = mg::fuzz::asText(data, size);
  checkCode(text);
  (void)wholeNumber(text);
  (void)priceNumber(text);
  // The bytes as a table text, and as a whole document.
  for (const auto& row : BetTypeTable::fromText(text).rows)
    if (!row.isHeading) checkCode(row.code());
  auto table = BetTypeTable::parse(text);
  if (!table) return 0;
  for (const auto& row : table->rows)
    if (!row.isHeading) checkCode(row.code());
  return 0;
}
