#include "app/coupon/model/CouponTexts.h"

#include "app/coupon/model/BetTypeCode.h"
#include "app/coupon/model/PredictionRules.h"
#include "common/bets/CodeBook.h"

namespace mg::app {

namespace {

std::string coverageText(const BetTypeCode& code) {
  return " al " + code.field(2) + " " + code.field(3) + "t/" + code.field(4) + "d";
}

}  // namespace

std::string betTypeText(std::string_view text) {
  const auto code = BetTypeCode::parse(text);
  std::string description;
  switch (code.kind) {
    case BetKind::Reduced: description = "Reducida" + coverageText(code) + lookAlikeSuffix(text); break;
    case BetKind::Conditioned: description = "Condicionada" + coverageText(code) + lookAlikeSuffix(text); break;
    case BetKind::Direct: description = "Método Directo"; break;
    case BetKind::NoBet:
    case BetKind::Unknown: break;
  }
  return "[" + description + "]";
}

std::string lookAlikeSuffix(std::string_view code) {
  const auto columns = bets::lookAlikeColumns(code);
  return columns ? " (" + std::to_string(*columns) + ")" : std::string();
}

std::string headerText(const std::optional<std::string>& nombre, const Prediction& prediction) {
  const auto m = countMultiples(prediction);
  std::string text = nombre ? "[" + *nombre + "]: " : std::string("[JUGADA]: ");
  text += std::to_string(m.triples) + " Triples / " + std::to_string(m.doubles) + " Dobles";
  return text;
}

}  // namespace mg::app
