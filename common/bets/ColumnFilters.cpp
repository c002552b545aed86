#include "common/bets/ColumnFilters.h"

#include <algorithm>

namespace mg::bets {
namespace {

constexpr std::array<std::string_view, kConditionCount> kNames = {
    "Unos", "Equis", "Doses", "Variantes", "Interrupciones", "Racha máxima", "Favoritos"};
// The short forms of the one-line summary.
constexpr std::array<std::string_view, kConditionCount> kShortNames = {
    "1", "X", "2", "Var.", "Int.", "Racha", "Fav."};

int signOf(char c) {
  switch (c) {
    case '1': return 0;
    case 'X': return 1;
    case '2': return 2;
    default: return -1;
  }
}

}  // namespace

int conditionLeast(Condition c) { return c == Condition::LongestRun ? 1 : 0; }

int conditionMost(Condition c) { return c == Condition::Changes ? kFilterRows - 1 : kFilterRows; }

Favourites favouritesOf(const RowChances& chances) {
  Favourites out{};
  for (int row = 0; row < kFilterRows; ++row) {
    const auto& p = chances[static_cast<std::size_t>(row)];
    int best = 0;
    for (int s = 1; s < 3; ++s)
      if (p[static_cast<std::size_t>(s)] > p[static_cast<std::size_t>(best)]) best = s;
    const bool even = p[0] == p[1] && p[1] == p[2];
    out[static_cast<std::size_t>(row)] = even ? -1 : best;
  }
  return out;
}

bool ColumnFilters::any() const {
  return std::any_of(ranges.begin(), ranges.end(), [](const ConditionRange& r) { return r.on; });
}

std::optional<std::string> filtersFault(const ColumnFilters& filters) {
  for (Condition c : kConditions) {
    const ConditionRange& r = filters[c];
    if (!r.on) continue;
    if (r.min < conditionLeast(c) || r.max > conditionMost(c) || r.min > r.max)
      return "Filtro no válido: " + std::string(conditionName(c));
  }
  for (int f : filters.favourites)
    if (f < -1 || f > 2) return std::string("Filtro no válido: ") + std::string(conditionName(Condition::Favourites));
  return std::nullopt;
}

ColumnMeasures measureColumn(std::string_view signs, const Favourites& favourites) {
  ColumnMeasures m{};
  int run = 0, longest = 0, last = -1;
  for (std::size_t row = 0; row < signs.size() && row < kFilterRows; ++row) {
    const int s = signOf(signs[row]);
    if (s == 0) ++m[0];
    if (s == 1) ++m[1];
    if (s == 2) ++m[2];
    if (row > 0 && s != last) ++m[4];
    run = s == last ? run + 1 : 1;
    longest = std::max(longest, run);
    if (s >= 0 && s == favourites[row]) ++m[6];
    last = s;
  }
  m[3] = m[1] + m[2];
  m[5] = longest;
  return m;
}

bool keepsColumn(const ColumnFilters& filters, std::string_view signs) {
  return keepsMeasures(filters, measureColumn(signs, filters.favourites));
}

bool keepsMeasures(const ColumnFilters& filters, const ColumnMeasures& m) {
  for (Condition c : kConditions) {
    const ConditionRange& r = filters[c];
    const int v = m[static_cast<std::size_t>(conditionIndex(c))];
    if (r.on && (v < r.min || v > r.max)) return false;
  }
  return true;
}

std::string_view conditionName(Condition c) { return kNames[static_cast<std::size_t>(conditionIndex(c))]; }

std::string filtersLine(const ColumnFilters& filters) {
  std::string line;
  for (Condition c : kConditions) {
    const ConditionRange& r = filters[c];
    if (!r.on) continue;
    if (!line.empty()) line += " · ";
    line += kShortNames[static_cast<std::size_t>(conditionIndex(c))];
    line += " " + std::to_string(r.min) + "-" + std::to_string(r.max);
  }
  return line;
}

}  // namespace mg::bets
