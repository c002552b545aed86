#include "common/wire/FilterPart.h"

#include "common/Text.h"

namespace mg::wire {
namespace {

using bets::Condition;

constexpr std::string_view kLetters = "UXDVCRF";
constexpr std::string_view kFavouriteChars = "1X2";
constexpr char kItemSeparator = ',';
constexpr char kFavouritesSeparator = ':';
constexpr char kRangeSeparator = '-';

FilterPartReading refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::string writeFilterPart(const bets::ColumnFilters& filters) {
  std::string text;
  for (Condition c : bets::kConditions) {
    const bets::ConditionRange& r = filters[c];
    if (!r.on) continue;
    if (!text.empty()) text += kItemSeparator;
    text += kLetters[static_cast<std::size_t>(bets::conditionIndex(c))];
    text += std::to_string(r.min) + kRangeSeparator + std::to_string(r.max);
  }
  if (!text.empty() && filters[Condition::Favourites].on) {
    text += kFavouritesSeparator;
    for (int f : filters.favourites) text += f < 0 ? '*' : kFavouriteChars[static_cast<std::size_t>(f)];
  }
  return text;
}

FilterPartReading readFilterPart(std::string_view text) {
  const auto halves = split(text, kFavouritesSeparator);
  if (halves.size() > 2) return refuse("filters hold more than one favourites list");
  bets::ColumnFilters filters;
  if (halves[0].empty()) return refuse("filters without a condition");
  for (const std::string& item : split(halves[0], kItemSeparator)) {
    const std::size_t letter = item.empty() ? std::string_view::npos : kLetters.find(item[0]);
    if (letter == std::string_view::npos) return refuse("unknown filter condition");
    const Condition c = bets::kConditions[letter];
    bets::ConditionRange& r = filters[c];
    if (r.on) return refuse("repeated filter condition");
    const auto ends = split(std::string_view(item).substr(1), kRangeSeparator);
    if (ends.size() != 2) return refuse("filter range is not min-max");
    const auto lo = wholeNumberIn(ends[0], bets::conditionLeast(c), bets::conditionMost(c));
    const auto hi = wholeNumberIn(ends[1], bets::conditionLeast(c), bets::conditionMost(c));
    if (!lo || !hi || *lo > *hi || ends[0].starts_with('-') || ends[1].starts_with('-'))
      return refuse("filter range out of bounds");
    r = {true, static_cast<int>(*lo), static_cast<int>(*hi)};
  }
  const bool favouritesOn = filters[Condition::Favourites].on;
  if (favouritesOn != (halves.size() == 2)) return refuse("favourites must come with the favourites filter");
  if (favouritesOn) {
    const std::string& favourites = halves[1];
    if (favourites.size() != bets::kFilterRows) return refuse("favourites need 14 rows");
    for (std::size_t row = 0; row < favourites.size(); ++row) {
      const char c = favourites[row];
      const std::size_t at = kFavouriteChars.find(c);
      if (c != '*' && at == std::string_view::npos) return refuse("favourite is not 1, X, 2 or *");
      filters.favourites[row] = c == '*' ? -1 : static_cast<int>(at);
    }
  }
  return {filters, {}};
}

}  // namespace mg::wire
