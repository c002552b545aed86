#include "app/saved/SavedRowTexts.h"

#include "app/coupon/model/BetTypeCode.h"
#include "app/coupon/model/CouponTexts.h"
#include "app/saved/SavedTexts.h"

namespace mg::app {

namespace {

std::string coverageText(const BetTypeCode& code) {
  return " al " + code.field(2) + " de " + code.field(3) + "T " + code.field(4) + "D";
}

}  // namespace

std::string savedRowBetText(std::string_view choosen) {
  const auto code = BetTypeCode::parse(choosen);
  switch (code.kind) {
    case BetKind::Direct: return std::string(kDirectBetRowText);
    // A code of ours beside an official look-alike adds its columns.
    case BetKind::Reduced: return "Reducida" + coverageText(code) + lookAlikeSuffix(choosen);
    // The list has no wording of its own for conditioned bets; they take
    // the reduced bets' form so that every row tells what it plays.
    case BetKind::Conditioned: return "Condicionada" + coverageText(code) + lookAlikeSuffix(choosen);
    case BetKind::NoBet:
    case BetKind::Unknown: break;
  }
  return "";
}

std::string savedRowBetText(const SavedQuiniela& entry) {
  std::string text = savedRowBetText(entry.choosen);
  if (BetTypeCode::parse(entry.choosen).kind == BetKind::Direct && savedFilters(entry).any()) text += " · con filtros";
  return text;
}

std::string savedRowJornadaText(const SavedQuiniela& entry) {
  return std::string(kRowJornadaPrefix) + entry.jornada + "\n" + entry.fecha;
}

}  // namespace mg::app
