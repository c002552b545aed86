#include "common/bets/FilterSteps.h"

#include <algorithm>

namespace mg::bets {

FilterSteps::FilterSteps(const RowMarks& marks, const ColumnFilters& filters) : f_(filters) {
  auto on = [&](Condition c) { return filters[c].on; };
  onesOn_ = on(Condition::Ones);
  drawsOn_ = on(Condition::Draws);
  twosOn_ = on(Condition::Twos);
  variantsOn_ = on(Condition::Variants);
  changesOn_ = on(Condition::Changes);
  favouritesOn_ = on(Condition::Favourites);
  const ConditionRange& run = filters[Condition::LongestRun];
  runOn_ = run.on && (run.min > 1 || run.max < kFilterRows);
  longestOn_ = run.on && run.min > 1;
  trackOnes_ = onesOn_ || twosOn_ || variantsOn_;
  trackDraws_ = drawsOn_ || twosOn_;
  // Counts that no maximum bounds need not be told apart past their minimum.
  saturateOnes_ = !twosOn_ && !variantsOn_ && (!onesOn_ || filters[Condition::Ones].max >= kFilterRows);
  saturateDraws_ = !twosOn_ && (!drawsOn_ || filters[Condition::Draws].max >= kFilterRows);
  for (int r = kFilterRows - 1; r >= 0; --r) {
    const auto n = static_cast<std::size_t>(r);
    const std::uint8_t m = marks[n];
    for (int s = 0; s < 3; ++s) {
      const bool marked = m >> s & 1;
      possible_[s][n] = possible_[s][n + 1] + marked;
      forced_[s][n] = forced_[s][n + 1] + (m == (1 << s));
    }
    possibleVariants_[n] = possibleVariants_[n + 1] + ((m & 6) != 0);
    forcedVariants_[n] = forcedVariants_[n + 1] + (m != 0 && (m & 1) == 0);
    const int fav = filters.favourites[n];
    possibleFavourites_[n] = possibleFavourites_[n + 1] + (fav >= 0 && (m >> fav & 1));
    forcedFavourites_[n] = forcedFavourites_[n + 1] + (fav >= 0 && m == (1 << fav));
  }
}

void StepTables::begin(const FilterSteps& steps) {
  steps_ = &steps;
  if (counts_.empty()) {
    counts_.resize(kFilterRows * 256);
    changes_.resize(kFilterRows * 16);
    runs_.resize(kFilterRows * 256);
    favourites_.resize(kFilterRows * 16);
  }
  // Stamp 0 marks an answer never worked out; when the stamps wrap, every
  // table starts again from there.
  if (++stamp_ == 0) {
    std::fill(counts_.begin(), counts_.end(), Entry<3>{});
    for (auto* table : {&changes_, &runs_, &favourites_}) std::fill(table->begin(), table->end(), Entry<2>{});
    stamp_ = 1;
  }
}

}  // namespace mg::bets
