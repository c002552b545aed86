/*
 * Turns the hit counts of a scored file into prizes that the finished rows already guarantee. The
 * constructor settles everything but the Especial from the tally. That one count runs later
 * through runWhile or runToEnd, and decided() merges it into a copy of the result.
 */
#include "app/scrutiny/model/DecidedPrizes.h"

namespace mg::app {

bool DecidedPrizes::anyResult() const { return openRows < kScoredRows; }

int openRows(const ScrutinyResults& results) {
  int open = 0;
  for (int row = 1; row <= kScoredRows; ++row) open += results.row(row) == "*" ? 1 : 0;
  return open;
}

PrizeDecision::PrizeDecision(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                             const std::optional<Pleno>& pleno) {
  decided_.openRows = openRows(results);
  if (decided_.openRows == 0) {
    decided_.tally = prizesButEspecial(tally, pleno);
    // Created only with all rows finished and a pleno known; in every other case especial_ stays
    // empty and done() is true at once.
    if (pleno) especial_.emplace(tally, file, results, *pleno);
    return;
  }
  decided_.tally.pleno = pleno;
  if (!decided_.anyResult()) return;
  for (PrizeCategory category : kPrizeCategories) {
    if (category == PrizeCategory::Especial) continue;  // needs all fourteen
    // A category of 12 hits with 2 rows open reads tally.count(14); one of 13 would need 15, more
    // than there are rows, so it is skipped.
    const int hits = categoryHits(category) + decided_.openRows;
    if (hits <= kScoredRows)
      decided_.tally.columns[static_cast<std::size_t>(categoryIndex(category))] = tally.count(hits);
  }
}

void PrizeDecision::runWhile(const std::function<bool()>& more) {
  if (especial_) especial_->runWhile(more);
}

void PrizeDecision::runToEnd() {
  if (especial_) especial_->runToEnd();
}

DecidedPrizes PrizeDecision::decided() const {
  DecidedPrizes decided = decided_;
  // Before the count is done its partial number is left out.
  if (especial_ && especial_->done())
    decided.tally.columns[static_cast<std::size_t>(categoryIndex(PrizeCategory::Especial))] = especial_->count();
  return decided;
}

DecidedPrizes decidePrizes(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                           const std::optional<Pleno>& pleno) {
  PrizeDecision decision(tally, file, results, pleno);
  decision.runToEnd();
  return decision.decided();
}

std::string provisionalPrizesText(int openRows) {
  const std::string n = std::to_string(openRows);
  return "Premios provisionales: " + (openRows == 1 ? "falta 1 partido" : "faltan " + n + " partidos");
}

}  // namespace mg::app
