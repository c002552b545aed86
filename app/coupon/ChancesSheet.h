#pragma once
// The chances of the coupon in the editor: a small button "Probabilidades"
// at the left end of the message band, shown while the checks pass, that
// opens a sheet of the figures. The chances come from the forecast
// percentages of the selected jornada (`analisis`) taken as probabilities.
#include <functional>
#include <optional>

#include "app/coupon/model/ChanceGroups.h"
#include "app/coupon/model/ForecastOdds.h"
#include "app/screens/menu/FigureSheet.h"
#include "platform/ui/Geometry.h"

namespace mg::ui {
class Button;
class Group;
struct Ui;
}  // namespace mg::ui

namespace mg::app {

struct AppState;

inline constexpr std::string_view kChancesButton = "Probabilidades";
inline constexpr std::string_view kChancesTitle = "Probabilidades del boleto";

struct CouponFigures {
  CouponChances chances;
  int evenRows = 0;  // matches without a usable forecast
};

// The figures of the app state's coupon: `winner` under `choosen`, with the
// forecast of `jornada`. Nothing when there is no coupon or the coupon rule
// refuses it.
std::optional<CouponFigures> couponFigures(const AppState& app);

// The sheet: a row per category (the chance that the best column falls in
// it, and the columns expected in it), a row for any prize, and a note on
// how the chances are reckoned.
FigureSheetOptions chancesSheetOptions(const CouponFigures& figures);

class ChancesButton {
 public:
  ChancesButton(ui::Ui& ui, ui::Group& view, float x, float y, std::function<std::optional<CouponFigures>()> figures);

  // After each check of the coupon: while the checks pass, the figures are
  // worked out again and the button shows when there are any.
  void refresh(bool checksPass);
  bool visible() const;
  // Where the button stands on the screen, so texts beside it keep clear.
  ui::Box bounds() const;
  // What a tap does: the sheet of the figures over the screen.
  void open();

 private:
  ui::Ui& ui_;
  ui::Group& view_;
  ui::Button* button_ = nullptr;
  std::function<std::optional<CouponFigures>()> compute_;
  std::optional<CouponFigures> figures_;
};

}  // namespace mg::app
