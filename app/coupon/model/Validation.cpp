#include "app/coupon/model/Validation.h"

#include "app/coupon/model/CouponFilters.h"
#include "app/coupon/model/OpenJornada.h"

namespace mg::app {

std::optional<CheckResult> validateQuin(const AppState& app) {
  if (!couponPermissions(app).runChecks) return std::nullopt;
  // The rows are told first whatever the code, so a coupon under a damaged
  // code still reads as any other until it is filled; only then do the
  // reduction, the condition and the size need the code. A direct coupon's
  // filters come last: one that keeps no column is refused before a price.
  const auto verdict = judgeEditorCoupon(app);
  return CheckResult{verdict.accepted(), verdict.refusal};
}

}  // namespace mg::app
