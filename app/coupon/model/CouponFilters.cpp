#include "app/coupon/model/CouponFilters.h"

#include "app/coupon/model/ForecastOdds.h"
#include "app/coupon/model/Price.h"
#include "common/bets/BetCode.h"
#include "common/bets/FilterRule.h"

namespace mg::app {
namespace {

// Thousands set off with points, as the app writes large numbers.
std::string withPoints(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

}  // namespace

bool takesFilters(const AppState& app) {
  return app.choosen && bets::BetCode::parse(*app.choosen).kind == bets::BetKind::Direct;
}

bets::ColumnFilters couponFilters(const AppState& app) {
  if (!takesFilters(app)) return {};
  bets::ColumnFilters filters = app.filtros;
  const MatchOdds odds = app.jornada ? forecastOdds(app.jornada->fieldOr("analisis")).odds : uniformOdds();
  bets::RowChances chances{};
  for (std::size_t r = 0; r < chances.size(); ++r) chances[r] = odds[r];
  filters.favourites = bets::favouritesOf(chances);
  return filters;
}

bets::CouponVerdict judgeEditorCoupon(const AppState& app) {
  const Prediction& prediction = app.winner ? *app.winner : Prediction::cleared();
  return bets::judgeFilteredCoupon(app.choosen.value_or(""), prediction.rows, couponFilters(app));
}

std::optional<double> filteredPrice(const AppState& app) {
  if (!couponFilters(app).any()) return std::nullopt;
  const bets::CouponVerdict verdict = judgeEditorCoupon(app);
  if (!verdict.accepted()) return std::nullopt;
  return static_cast<double>(verdict.columns) * kColumnPrice;
}

std::string filteredHeaderText(const AppState& app) {
  if (!couponFilters(app).any()) return {};
  const bets::CouponVerdict verdict = judgeEditorCoupon(app);
  if (!verdict.accepted()) return {};
  return " · Filtros: " + withPoints(verdict.columns) + " col.";
}

}  // namespace mg::app
