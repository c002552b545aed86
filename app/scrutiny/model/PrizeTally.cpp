/*
 * Turns the hits of a scrutiny into prize categories. tallyPrizes first takes the 1ª to 5ª from
 * the tally's counts, and then, only when the pleno is known, has EspecialCount work through the
 * lines with 14 hits.
 */
#include "app/scrutiny/model/PrizeTally.h"

#include "app/scrutiny/model/EspecialCount.h"

namespace mg::app {

bool plenoRight(std::string_view line, const Pleno& pleno) { return plenoOfLine(line) == pleno; }

std::optional<PrizeCategory> lineCategory(std::string_view line, const ScrutinyResults& results,
                                          const std::optional<Pleno>& pleno) {
  // An unknown pleno is passed on as not right.
  return columnCategory(columnHits(line, results), pleno && plenoRight(line, *pleno));
}

PrizeTally prizesButEspecial(const HitTally& tally, const std::optional<Pleno>& pleno) {
  PrizeTally prizes;
  prizes.pleno = pleno;
  for (PrizeCategory category : kPrizeCategories) {
    // Skipped because hits alone cannot tell an Especial; its slot keeps the 0 it was initialised
    // with.
    if (category == PrizeCategory::Especial) continue;
    prizes.columns[static_cast<std::size_t>(categoryIndex(category))] = tally.count(categoryHits(category));
  }
  return prizes;
}

PrizeTally tallyPrizes(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                       const std::optional<Pleno>& pleno) {
  PrizeTally prizes = prizesButEspecial(tally, pleno);
  if (pleno) {
    EspecialCount especial(tally, file, results, *pleno);
    // The count is read only after the run has ended; before that it could be partial.
    especial.runToEnd();
    prizes.columns[static_cast<std::size_t>(categoryIndex(PrizeCategory::Especial))] = especial.count();
  }
  return prizes;
}

}  // namespace mg::app
