#include "common/bets/FilterRule.h"

#include "common/bets/BetCode.h"

namespace mg::bets {
namespace {

std::uint64_t goalValues(std::string_view row) {
  std::uint64_t n = 0;
  for (std::size_t i = 0; i < 4 && i < row.size(); ++i) n += row[i] != '*';
  return n;
}

}  // namespace

RowMarks couponMarks(const CouponRows& rows) {
  std::array<std::string_view, kFilterRows> signs;
  for (std::size_t r = 0; r < signs.size(); ++r) signs[r] = rows[r];
  return rowMarks(signs);
}

CouponVerdict judgeFilteredCoupon(std::string_view code, const CouponRows& rows, const ColumnFilters& filters) {
  CouponVerdict verdict = judgeCoupon(code, rows);
  if (!verdict.accepted() || !filters.any()) return verdict;
  if (auto fault = filtersFault(filters)) {
    verdict.refusal = std::move(*fault);
    return verdict;
  }
  if (BetCode::parse(code).kind != BetKind::Direct) {
    verdict.refusal = std::string(kFiltersNeedDirectMessage);
    return verdict;
  }
  const FilteredCoupon coupon(couponMarks(rows), filters);
  verdict.columns = coupon.columns() * goalValues(rows[14]) * goalValues(rows[15]);
  if (verdict.columns == 0) verdict.refusal = std::string(kNoColumnLeftMessage);
  return verdict;
}

}  // namespace mg::bets
