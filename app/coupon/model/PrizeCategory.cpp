#include "app/coupon/model/PrizeCategory.h"

#include "common/Text.h"
#include "common/wire/ColumnLine.h"

namespace mg::app {

namespace {

constexpr int kAllHits = 14;

}  // namespace

std::string_view categoryName(PrizeCategory category) {
  switch (category) {
    case PrizeCategory::Especial: return "Especial";
    case PrizeCategory::First: return "1ª";
    case PrizeCategory::Second: return "2ª";
    case PrizeCategory::Third: return "3ª";
    case PrizeCategory::Fourth: return "4ª";
    case PrizeCategory::Fifth: return "5ª";
  }
  return "";
}

int categoryHits(PrizeCategory category) {
  if (category == PrizeCategory::Especial) return kAllHits;
  return kAllHits + 1 - categoryIndex(category);
}

std::optional<PrizeCategory> columnCategory(int hits, bool plenoRight) {
  if (hits == kAllHits && plenoRight) return PrizeCategory::Especial;
  if (hits < kLeastPrizeHits || hits > kAllHits) return std::nullopt;
  return kPrizeCategories[static_cast<std::size_t>(kAllHits + 1 - hits)];
}

std::optional<Pleno> plenoOfLine(std::string_view line) {
  const auto played = wire::readColumnLine(line).pleno;
  if (!played) return std::nullopt;
  return Pleno{played->home, played->away};
}

}  // namespace mg::app
