#include "app/coupon/ChancesSheet.h"

#include "app/core/AppState.h"
#include "app/coupon/model/ChanceTexts.h"
#include "app/screens/menu/ButtonStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kButtonWidth = 96;
constexpr float kButtonHeight = 22;

std::string categoryLabel(PrizeCategory category) {
  std::string label(categoryName(category));
  if (category != PrizeCategory::Especial) label += " (" + std::to_string(categoryHits(category)) + ")";
  return label;
}

}  // namespace

std::optional<CouponFigures> couponFigures(const AppState& app) {
  if (!app.choosen || !app.winner || !app.jornada) return std::nullopt;
  const ForecastOdds forecast = forecastOdds(app.jornada->fieldOr("analisis"));
  auto chances = chancesOfCoupon(forecast.odds, *app.winner, *app.choosen);
  if (!chances) return std::nullopt;
  return CouponFigures{*chances, forecast.evenRows};
}

FigureSheetOptions chancesSheetOptions(const CouponFigures& figures) {
  const CouponChances& c = figures.chances;
  FigureSheetOptions options;
  options.name = "chancesSheet";
  options.title = std::string(kChancesTitle);
  options.columnShares = {0.32f, 0.41f, 0.27f};
  options.header = {"Categoría", "Probabilidad", "Columnas"};
  double prizeColumns = 0;
  for (PrizeCategory category : kPrizeCategories) {
    options.rows.push_back(
        {categoryLabel(category), chanceText(c.bestCategory(category)), expectedText(c.expectedInCategory(category))});
    if (category != PrizeCategory::Especial) prizeColumns += c.expectedInCategory(category);
  }
  options.rows.push_back({"Algún premio", chanceText(c.anyPrize()), expectedText(prizeColumns)});
  options.note = "Probabilidad: la de que la mejor de las " + std::to_string(c.columns) +
                 " columnas quede en esa categoría. Columnas: las que se espera que acierten en ella. "
                 "Con los porcentajes del pronóstico; cada resultado del pleno al 15, 1 entre 16.";
  if (figures.evenRows > 0)
    options.note += " Sin pronóstico en " + std::to_string(figures.evenRows) +
                    (figures.evenRows == 1 ? " partido" : " partidos") + ": 1, X y 2 igual de probables.";
  return options;
}

ChancesButton::ChancesButton(ui::Ui& ui, ui::Group& view, float x, float y,
                             std::function<std::optional<CouponFigures>()> figures)
    : ui_(ui), view_(view), compute_(std::move(figures)) {
  auto options = filledButton(std::string(kChancesButton), kButtonWidth, kButtonHeight, 10, kBlueButton);
  options.onRelease = [this] { open(); };
  button_ = &view.add<ui::Button>(ui, std::move(options));
  button_->x = x + kButtonWidth / 2;
  button_->y = y;
  button_->visible = false;
}

void ChancesButton::refresh(bool checksPass) {
  figures_.reset();
  if (checksPass && compute_) figures_ = compute_();
  button_->visible = figures_.has_value();
}

bool ChancesButton::visible() const { return button_->visible; }

ui::Box ChancesButton::bounds() const { return button_->worldBounds(); }

void ChancesButton::open() {
  if (figures_) FigureSheet::open(ui_, view_, chancesSheetOptions(*figures_));
}

}  // namespace mg::app
