#include "documents/BetTypeTable.h"

#include "common/Text.h"
#include "common/bets/BetCode.h"
#include "documents/JsonText.h"

namespace mg::app {

std::string BetTypeRow::code() const { return bets::codeOfRow(codeHead, price); }

BetTypeTable BetTypeTable::fromText(std::string_view table) {
  BetTypeTable out;
  int number = 0;
  for (const auto& rowText : mg::split(table, '|')) {
    ++number;
    const auto fields = mg::split(rowText, ';');
    BetTypeRow row;
    if (fields[0] == "cab") {
      row.isHeading = true;
      row.heading = fields.size() > 1 ? fields[1] : std::string();
    } else if (fields.size() >= 4) {
      row.title = fields[0];
      row.detail = fields[1];
      row.price = fields[2];
      row.codeHead = fields[3];
    } else {
      out.skippedRows.push_back(number);
      continue;
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

Decoded<BetTypeTable> BetTypeTable::fromJson(const nlohmann::json& whole) {
  if (!whole.is_object()) return Decoded<BetTypeTable>::fail("la tabla no es un objeto JSON");
  if (!nestingWithin(whole, kDocumentMaxNesting))
    return Decoded<BetTypeTable>::fail("la tabla anida demasiado");
  auto outer = whole.find("reducidas");
  if (outer == whole.end() || !outer->is_object())
    return Decoded<BetTypeTable>::fail("la tabla no tiene el objeto \"reducidas\"");
  auto text = stringField(*outer, "reducidas");
  if (!text) return Decoded<BetTypeTable>::fail("la tabla no tiene el texto \"reducidas\"");
  return Decoded<BetTypeTable>::ok(fromText(*text));
}

Decoded<BetTypeTable> BetTypeTable::parse(std::string_view text) {
  auto json = parseDocumentJson(text);
  if (!json) return Decoded<BetTypeTable>::fail("el texto no es un documento JSON");
  return fromJson(*json);
}

}  // namespace mg::app
