#include "app/scrutiny/model/PrizeTally.h"

namespace mg::app {

bool plenoRight(std::string_view line, const Pleno& pleno) { return plenoOfLine(line) == pleno; }

std::optional<PrizeCategory> lineCategory(std::string_view line, const ScrutinyResults& results,
                                          const std::optional<Pleno>& pleno) {
  return columnCategory(columnHits(line, results), pleno && plenoRight(line, *pleno));
}

namespace {

std::size_t especialColumns(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                            const Pleno& pleno) {
  const int hits = categoryHits(PrizeCategory::Especial);
  if (tally.count(hits) == 0) return 0;
  std::size_t especial = 0;
  const auto listed = tally.linesWithHits(hits);
  if (listed && listed->size() == tally.count(hits)) {
    for (std::size_t i = 0; i < listed->size(); ++i) especial += plenoRight(listed->head(i), pleno) ? 1 : 0;
    return especial;
  }
  visitLinesWithHits(file, results, hits, [&](std::string_view line) { especial += plenoRight(line, pleno) ? 1 : 0; });
  return especial;
}

}  // namespace

PrizeTally tallyPrizes(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                       const std::optional<Pleno>& pleno) {
  PrizeTally prizes;
  prizes.pleno = pleno;
  for (PrizeCategory category : kPrizeCategories) {
    if (category == PrizeCategory::Especial) continue;
    prizes.columns[static_cast<std::size_t>(categoryIndex(category))] = tally.count(categoryHits(category));
  }
  if (pleno)
    prizes.columns[static_cast<std::size_t>(categoryIndex(PrizeCategory::Especial))] =
        especialColumns(tally, file, results, *pleno);
  return prizes;
}

}  // namespace mg::app
