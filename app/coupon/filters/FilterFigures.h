#pragma once
// What the "Filtros" sheet and the editor show for a filtered direct
// coupon: the kept columns and their price, the chance that the filters
// keep the winning column, and the chance of each prize category for the
// best kept column; or the refusal of the one rule the server develops by.
#include <optional>
#include <string>
#include <string_view>

#include "app/coupon/model/CouponChances.h"
#include "app/core/Prediction.h"
#include "common/bets/ColumnFilters.h"
#include "common/bets/FilteredCoupon.h"

namespace mg::app {

struct FilterFigures {
  std::string refusal;            // empty when the coupon is developed
  std::uint64_t columns = 0;      // kept columns times the goal values
  double price = 0;               // 0.75€ a column
  double survival = 0;            // the winning column kept, when the coupon holds it
  bets::HitChances bestHits{};    // of the best kept column
  double especial = 0;            // 14 hits and the pleno right

  bool accepted() const { return refusal.empty(); }
  double bestCategory(PrizeCategory category) const;
};

// The favourites of the forecast the chances sheet uses.
bets::Favourites forecastFavourites(const MatchOdds& odds);

// The figures of the coupon under the filters, the favourites taken from
// `odds`. Without a condition on, the figures of the plain coupon.
FilterFigures filterFigures(const Prediction& prediction, std::string_view code, bets::ColumnFilters filters,
                            const MatchOdds& odds);

// The filters with the favourites of `odds`: what the editor counts, saves
// and sends.
bets::ColumnFilters withFavourites(bets::ColumnFilters filters, const MatchOdds& odds);

}  // namespace mg::app
