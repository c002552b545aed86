#pragma once
// The coupon's checks (validateQuin): completeness of every row and, for a
// reduced bet, the rows chosen for the reduction; then what the data server
// develops (a conditioned bet's multiples, a code it knows, the size it
// serves), by the rule it develops coupons with (common/bets/CouponRule.h).
#include <optional>
#include <string>

#include "app/core/AppState.h"
#include "common/bets/CouponRule.h"

namespace mg::app {

struct CheckResult {
  bool ok = false;
  std::string message;  // empty when ok
  bool operator==(const CheckResult&) const = default;
};

// Shown for a code the checks and the price cannot work with (unknown kind,
// too few fields, fields 3 to 5 that do not read as numbers, or no code).
using bets::kUnreadableCodeMessage;
using bets::kTooManyReducedMessage;
// Shown for a reduced or conditioned code the data server has no words for.
using bets::kUnavailableCodeMessage;

// Nothing (skipped) when AddJorEdit is "si" and the jornada is not open;
// otherwise the first finding, in this order: the first unmarked match row,
// an unmarked row 15 or 16, an unreadable code, for "R" the reduction, for
// "C" the multiples its condition needs, a code the server does not develop,
// a coupon larger than the server serves, and for a direct coupon with
// filters on, filters that keep no column ("Ninguna columna cumple los
// filtros").
std::optional<CheckResult> validateQuin(const AppState& app);

}  // namespace mg::app
