#include "app/coupon/filters/FilterFigures.h"

#include "common/bets/FilterRule.h"
#include "app/coupon/model/Price.h"
#include "common/bets/FilteredBest.h"

namespace mg::app {
namespace {

bets::CouponRows couponRows(const Prediction& prediction) {
  bets::CouponRows rows;
  for (int r = 1; r <= bets::kCouponRows; ++r) rows[static_cast<std::size_t>(r - 1)] = prediction.row(r);
  return rows;
}

bets::RowChances rowChances(const MatchOdds& odds) {
  bets::RowChances chances{};
  for (std::size_t r = 0; r < chances.size(); ++r) chances[r] = odds[r];
  return chances;
}

// The chance that one of the marked goal pairs is the pleno: each pair 1 in 16.
double plenoRight(const Prediction& prediction) {
  auto values = [](const std::string& row) {
    int n = 0;
    for (std::size_t i = 0; i < 4 && i < row.size(); ++i) n += row[i] != '*';
    return n;
  };
  return values(prediction.row(15)) * values(prediction.row(16)) / 16.0;
}

}  // namespace

double FilterFigures::bestCategory(PrizeCategory category) const {
  if (category == PrizeCategory::Especial) return especial;
  return bestHits[static_cast<std::size_t>(categoryHits(category))];
}

bets::Favourites forecastFavourites(const MatchOdds& odds) { return bets::favouritesOf(rowChances(odds)); }

bets::ColumnFilters withFavourites(bets::ColumnFilters filters, const MatchOdds& odds) {
  filters.favourites = forecastFavourites(odds);
  return filters;
}

FilterFigures filterFigures(const Prediction& prediction, std::string_view code, bets::ColumnFilters filters,
                            const MatchOdds& odds) {
  filters = withFavourites(std::move(filters), odds);
  const bets::CouponRows rows = couponRows(prediction);
  const bets::CouponVerdict verdict = bets::judgeFilteredCoupon(code, rows, filters);
  FilterFigures figures;
  figures.refusal = verdict.refusal;
  if (!verdict.accepted()) return figures;
  figures.columns = verdict.columns;
  figures.price = static_cast<double>(verdict.columns) * kColumnPrice;
  const bets::RowMarks marks = bets::couponMarks(rows);
  const bets::FilteredCoupon coupon(marks, filters);
  const bets::RowChances chances = rowChances(odds);
  figures.survival = coupon.survival(chances);
  figures.bestHits = bets::bestHits(coupon, marks, chances);
  figures.especial = figures.bestHits[bets::kFilterRows] * plenoRight(prediction);
  return figures;
}

}  // namespace mg::app
