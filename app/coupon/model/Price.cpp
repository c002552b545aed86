#include "app/coupon/model/Price.h"

#include <charconv>

#include "app/coupon/model/BetTypeCode.h"
#include "common/DecimalText.h"
#include "app/coupon/model/PredictionRules.h"

namespace mg::app {

namespace {

double times(double value, double factor, int count) {
  for (int i = 0; i < count; ++i) value *= factor;
  return value;
}

double goalFactor(std::string_view rowText) {
  switch (unmarkedCount(rowText)) {
    case 2: return 2;
    case 1: return 3;
    case 0: return 4;
    default: return 1;
  }
}

}  // namespace

std::optional<double> priceQuin(std::string_view text, const Prediction& prediction) {
  const auto code = BetTypeCode::parse(text);
  const auto m = countMultiples(prediction);
  double price = 0;
  switch (code.kind) {
    case BetKind::Reduced:
    case BetKind::Conditioned: {
      const auto cover = coverage(code);
      const auto base = basePrice(code);
      if (!cover || !base) return std::nullopt;
      price = times(*base, 2, m.doubles - cover->doubles);
      price = times(price, 3, m.triples - cover->triples);
      break;
    }
    case BetKind::Direct:
      price = times(times(kColumnPrice, 2, m.doubles), 3, m.triples);
      break;
    case BetKind::NoBet:
    case BetKind::Unknown:
      return std::nullopt;
  }
  price *= goalFactor(prediction.row(15));
  price *= goalFactor(prediction.row(16));
  return price;
}

std::string priceLabel(double price) {
  // printf's %.14g, without its dependence on the C locale's decimal separator.
  return writeGeneral(price, 14) + "€";
}

}  // namespace mg::app
