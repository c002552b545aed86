#include "app/scrutiny/model/DecidedPrizes.h"

namespace mg::app {

bool DecidedPrizes::anyResult() const { return openRows < kScoredRows; }

int openRows(const ScrutinyResults& results) {
  int open = 0;
  for (int row = 1; row <= kScoredRows; ++row) open += results.row(row) == "*" ? 1 : 0;
  return open;
}

DecidedPrizes decidePrizes(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                           const std::optional<Pleno>& pleno) {
  DecidedPrizes decided;
  decided.openRows = openRows(results);
  if (decided.openRows == 0) {
    decided.tally = tallyPrizes(tally, file, results, pleno);
    return decided;
  }
  decided.tally.pleno = pleno;
  if (!decided.anyResult()) return decided;
  for (PrizeCategory category : kPrizeCategories) {
    if (category == PrizeCategory::Especial) continue;  // needs all fourteen
    const int hits = categoryHits(category) + decided.openRows;
    if (hits <= kScoredRows)
      decided.tally.columns[static_cast<std::size_t>(categoryIndex(category))] = tally.count(hits);
  }
  return decided;
}

std::string provisionalPrizesText(int openRows) {
  const std::string n = std::to_string(openRows);
  return "Premios provisionales: " + (openRows == 1 ? "falta 1 partido" : "faltan " + n + " partidos");
}

}  // namespace mg::app
