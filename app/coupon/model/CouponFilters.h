#pragma once
// The player's filters on the coupon being edited (`filtros` of the app
// state), as the editor checks, prices, heads and exports it: with the
// favourites of the selected jornada's forecast, the forecast the chances
// sheet uses, and judged by the rule the data server develops by.
#include <optional>
#include <string>

#include "app/core/AppState.h"
#include "common/bets/CouponRule.h"

namespace mg::app {

// Whether the app state's bet type takes filters: a direct bet.
bool takesFilters(const AppState& app);

// `filtros` with the favourites of the selected jornada's forecast; no
// condition on unless the bet type takes filters.
bets::ColumnFilters couponFilters(const AppState& app);

// judgeCoupon, and the filters' refusals and count when any is on.
bets::CouponVerdict judgeEditorCoupon(const AppState& app);

// The price of the kept columns when filters are on and the coupon is
// developed; nothing otherwise (the plain price stands).
std::optional<double> filteredPrice(const AppState& app);

// " · Filtros: 1.234 col." after the bet type in the header while filters
// keep columns; "" otherwise.
std::string filteredHeaderText(const AppState& app);

}  // namespace mg::app
