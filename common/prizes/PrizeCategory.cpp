#include "common/prizes/PrizeCategory.h"

#include "common/Text.h"
#include "common/wire/ColumnLine.h"

namespace mg::prizes {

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

std::optional<char> goalCountValue(std::string_view goals) {
  const std::string digits = mg::all_trim(goals);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  // Any count of more than one digit is above 2, however long it is.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return '0';
  if (digits.size() - first > 1 || digits[first] > '2') return 'M';
  return digits[first];
}

std::optional<char> plenoValue(std::string_view goals) {
  if (mg::all_trim(goals) == "M") return 'M';
  return goalCountValue(goals);
}

std::optional<Pleno> plenoOfScore(std::string_view score) {
  const std::size_t dash = score.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto home = plenoValue(score.substr(0, dash));
  const auto away = plenoValue(score.substr(dash + 1));
  if (!home || !away) return std::nullopt;
  return Pleno{*home, *away};
}

std::optional<Pleno> plenoOfLine(std::string_view line) {
  const auto played = wire::readColumnLine(line).pleno;
  if (!played) return std::nullopt;
  return Pleno{played->home, played->away};
}

std::string plenoText(const Pleno& pleno) { return std::string{pleno.home, '-', pleno.away}; }

}  // namespace mg::prizes
