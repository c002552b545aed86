// The "Filtros" sheet on screen: a touch switches a line or steps an end,
// the figures follow at once, the editor is told, and a filter that keeps
// nothing shows its refusal in place of the figures.
#include <gtest/gtest.h>

#include "app/coupon/filters/FilterFigures.h"
#include "app/coupon/filters/FiltersSheet.h"
#include "platform/headless/driver/Driver.h"
#include "platform/ui/Text.h"

namespace mg::app {
namespace {

using bets::Condition;

Prediction fourTriples() {
  Prediction p;
  for (int r = 1; r <= 14; ++r) p.row(r) = r <= 4 ? "1X2" : "1**";
  p.row(15) = "0***";
  p.row(16) = "0***";
  return p;
}

std::string textOf(test::Driver& driver, std::string_view name) {
  auto* node = dynamic_cast<ui::Text*>(driver.find(name));
  return node ? node->text() : std::string("(none)");
}

TEST(FiltersSheet, EveryTouchShowsTheNewFiguresAndTellsTheEditor) {
  test::Driver driver;
  auto& view = driver.stage().sceneLayer().add<ui::Group>("screen");
  const MatchOdds odds = uniformOdds();
  std::vector<bets::ColumnFilters> told;
  bool closed = false;
  FiltersSheetOptions options;
  options.figures = [&](const bets::ColumnFilters& f) { return filterFigures(fourTriples(), "SM-0,75€", f, odds); };
  options.onChange = [&](const bets::ColumnFilters& f) { told.push_back(f); };
  options.onClose = [&] { closed = true; };
  FiltersSheet::open(driver.ui(), view, options);
  driver.settle();

  EXPECT_EQ(textOf(driver, "filtersColumns"), "Columnas: 81");
  EXPECT_EQ(textOf(driver, "filtersPrice"), "Precio: 60.75€");
  EXPECT_EQ(textOf(driver, "Equis:min"), "-");

  // Draws: on with the whole range, then the maximum down to 1: the four
  // triples keep the columns with at most one X, 16 + 32 = 48.
  ASSERT_TRUE(driver.tap("Equis:on"));
  driver.settle();
  EXPECT_EQ(textOf(driver, "Equis:max"), "14");
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(driver.tap("Equis:max-"));
  driver.settle();
  EXPECT_EQ(textOf(driver, "Equis:max"), "1");
  EXPECT_EQ(textOf(driver, "filtersColumns"), "Columnas: 48");
  EXPECT_EQ(textOf(driver, "filtersPrice"), "Precio: 36€");
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back()[Condition::Draws], (bets::ConditionRange{true, 0, 1}));
  EXPECT_EQ(textOf(driver, "filtersSurvival"), "Sobrevive la ganadora: 59,3 %");  // 48 of 81

  // Twos at least 5 on four triples: no column left, the refusal in place
  // of the figures.
  ASSERT_TRUE(driver.tap("Doses:on"));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver.tap("Doses:min+"));
  driver.settle();
  EXPECT_EQ(textOf(driver, "Doses:min"), "5");
  EXPECT_NE(driver.findText("Ninguna columna cumple los filtros"), nullptr);
  EXPECT_EQ(driver.findText("Columnas: 48"), nullptr);

  ASSERT_TRUE(driver.tap("Doses:on"));  // off again: the figures come back
  driver.settle();
  EXPECT_NE(driver.findText("Columnas: 48"), nullptr);
  EXPECT_EQ(driver.findText("Ninguna columna cumple los filtros"), nullptr);

  ASSERT_TRUE(driver.tapText("Cerrar"));
  driver.settle();
  EXPECT_TRUE(closed);
  EXPECT_EQ(driver.find(kFiltersSheetName), nullptr);
}

// The count is written as the header and the chances sheet write big
// numbers, with the thousands separated by dots.
TEST(FiltersSheet, TheColumnCountCarriesThousandDots) {
  const struct {
    std::uint64_t columns;
    const char* text;
  } cases[] = {{48, "Columnas: 48"}, {6613, "Columnas: 6.613"}, {4782969, "Columnas: 4.782.969"}};
  for (const auto& c : cases) {
    FilterFigures figures;
    figures.columns = c.columns;
    EXPECT_EQ(columnsText(figures), c.text) << c.columns;
  }
}

}  // namespace
}  // namespace mg::app
