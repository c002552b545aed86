// The coupon's chances in the editor: the figures of the app state's coupon,
// the sheet's rows, and the button that opens it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/AppState.h"
#include "app/coupon/ChancesSheet.h"
#include "app/coupon/model/ChanceTexts.h"
#include "platform/headless/driver/Driver.h"
#include "platform/ui/Text.h"

namespace mg::app {
namespace {

// A forecast of 50, 30 and 20 for every match.
std::string analisis() {
  std::string list;
  for (int row = 1; row <= 15; ++row) list += std::to_string(row) + ";A;B;1;50;30;20;-;1;1;1;1|";
  return list;
}

AppState stateWith(const std::string& code, const std::string& forecast) {
  AppState app;
  app.jornada = *JornadaDocument::fromJson(nlohmann::json{{"quiniela", {{"jornada", "21"}, {"analisis", forecast}}}});
  app.choosen = code;
  Prediction& p = *app.winner;
  for (int row = 1; row <= 14; ++row) p.row(row) = "1**";
  p.row(15) = "0***";
  p.row(16) = "0***";
  return app;
}

TEST(CouponFigures, FromTheForecastOfTheSelectedJornada) {
  const auto figures = couponFigures(stateWith("SM", analisis()));
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->evenRows, 0);
  // Every column sign is a 1 at 50 %: 14 hits with 0.5^14.
  EXPECT_NEAR(figures->chances.bestHits[14], std::pow(0.5, 14), 1e-15);

  const auto even = couponFigures(stateWith("SM", ""));
  ASSERT_TRUE(even);
  EXPECT_EQ(even->evenRows, 14);
  EXPECT_NEAR(even->chances.bestHits[14], 1 / 4782969.0, 1e-18);
}

TEST(CouponFigures, ReducedCouponTakesTheWordsOfItsCode) {
  AppState app = stateWith("R-13-0-3-1,50€", analisis());
  for (int row = 1; row <= 3; ++row) app.winner->row(row) = "1X*R";
  const auto figures = couponFigures(app);
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->chances.columns, 2u);
  app.choosen = "R-13-0-3-9,99€";
  EXPECT_FALSE(couponFigures(app)) << "a code the server has no words for";
  app.choosen = "R-13-0-4-3,00€";
  EXPECT_FALSE(couponFigures(app)) << "reduced rows other than the code's";
}

TEST(ChancesSheet, RowsForEveryCategoryAndAnyPrize) {
  AppState app = stateWith("SM", analisis());
  const auto figures = couponFigures(app);
  ASSERT_TRUE(figures);
  const FigureSheetOptions sheet = chancesSheetOptions(*figures);
  EXPECT_EQ(sheet.title, "Probabilidades del boleto");
  ASSERT_EQ(sheet.rows.size(), 7u);
  EXPECT_EQ(sheet.rows[0][0], "Especial");
  EXPECT_EQ(sheet.rows[0][1], chanceText(figures->chances.especial));
  EXPECT_EQ(sheet.rows[1][0], "1ª (14)");
  EXPECT_EQ(sheet.rows[1][1], "1 entre 16.384");
  EXPECT_EQ(sheet.rows[5][0], "5ª (10)");
  EXPECT_EQ(sheet.rows[6][0], "Algún premio");
  EXPECT_EQ(sheet.rows[6][1], chanceText(figures->chances.anyPrize()));
  EXPECT_NE(sheet.note.find("1 columnas"), std::string::npos) << sheet.note;
  EXPECT_EQ(sheet.note.find("Sin pronóstico"), std::string::npos);
  app.jornada = *JornadaDocument::fromJson(nlohmann::json{{"quiniela", {{"jornada", "21"}}}});
  EXPECT_NE(chancesSheetOptions(*couponFigures(app)).note.find("Sin pronóstico en 14 partidos"),
            std::string::npos);
}

TEST(ChancesButton, OpensAndClosesTheSheet) {
  test::Driver driver;
  auto& view = driver.stage().sceneLayer().add<ui::Group>("screen");
  AppState app = stateWith("SM", analisis());
  ChancesButton button(driver.ui(), view, 6, 97, [&] { return couponFigures(app); });
  EXPECT_FALSE(button.visible());
  EXPECT_FALSE(driver.tapText("Probabilidades")) << "hidden until the checks pass";
  button.refresh(false);
  EXPECT_FALSE(button.visible());
  button.refresh(true);
  ASSERT_TRUE(driver.tapText("Probabilidades"));
  driver.settle();
  ASSERT_NE(driver.find("chancesSheet"), nullptr);
  EXPECT_NE(driver.findText("1 entre 16.384"), nullptr);
  ASSERT_TRUE(driver.tapText("Cerrar"));
  driver.settle();
  EXPECT_EQ(driver.find("chancesSheet"), nullptr);

  app.choosen = "R-13-0-4-3,00€";  // a coupon the rule refuses: nothing to show
  button.refresh(true);
  EXPECT_FALSE(button.visible());
  button.open();
  EXPECT_EQ(driver.find("chancesSheet"), nullptr);
}

}  // namespace
}  // namespace mg::app
