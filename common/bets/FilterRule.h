#pragma once
// The one rule for a filtered coupon, shared by the app and the data server
// as judgeCoupon is: which filtered coupons are developed and into how many
// columns. A coupon without a condition on is judged by judgeCoupon alone.
#include <string_view>

#include "common/bets/ColumnFilters.h"
#include "common/bets/CouponRule.h"
#include "common/bets/FilteredCoupon.h"

namespace mg::bets {

inline constexpr std::string_view kNoColumnLeftMessage = "Ninguna columna cumple los filtros";
inline constexpr std::string_view kFiltersNeedDirectMessage = "Los filtros son solo para jugadas directas";

// The marks of the sign rows 1 to 14 of a coupon.
RowMarks couponMarks(const CouponRows& rows);

// judgeCoupon first; then, with filters on: a filter that does not make
// sense (filtersFault), a bet that is not direct, and filters that keep no
// column are refused. `columns` is the kept sign columns times the goal
// values of rows 15 and 16.
CouponVerdict judgeFilteredCoupon(std::string_view code, const CouponRows& rows, const ColumnFilters& filters);

}  // namespace mg::bets
