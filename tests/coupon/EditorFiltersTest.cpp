// The filters of a direct coupon on the editor: the "Filtros" button of the
// open face, the price, header and checks that follow each change made on
// the sheet, and the refusal of filters that keep nothing before any price.
#include "tests/coupon/CouponScreenFixture.h"

namespace mg::app::testing {
namespace {

using EditorFilters = CouponScreenTest;

std::string shownText(test::Driver& driver, std::string_view name) {
  auto* node = dynamic_cast<ui::Text*>(driver.find(name));
  return node ? node->text() : std::string("(none)");
}

TEST_F(EditorFilters, TheSheetsChangesReachThePriceTheHeaderAndTheChecks) {
  openJornada("SM");
  fillSingles(*state.winner);
  for (int r = 1; r <= 4; ++r) state.winner->row(r) = "1X2";
  goToEditor();
  EXPECT_EQ(shownText(driver, "price"), "60.75€");
  ASSERT_TRUE(driver.tapText("Filtros"));
  driver.settle();
  ASSERT_TRUE(driver.find("filtersSheet"));

  // At most one X on the four triples: 48 of the 81 columns.
  ASSERT_TRUE(driver.tap("Equis:on"));
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(driver.tap("Equis:max-"));
  driver.settle();
  EXPECT_EQ(state.filtros[bets::Condition::Draws], (bets::ConditionRange{true, 0, 1}));
  EXPECT_EQ(shownText(driver, "price"), "36€");
  EXPECT_NE(shownText(driver, "header").find("Filtros: 48 col."), std::string::npos) << shownText(driver, "header");

  // Five twos cannot be had: refused before any price, and no export.
  ASSERT_TRUE(driver.tap("Doses:on"));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver.tap("Doses:min+"));
  driver.settle();
  EXPECT_FALSE(driver.find("price")) << "the price is hidden";
  EXPECT_FALSE(driver.findImage("ch1.png")) << "no export";
  ASSERT_TRUE(driver.tapText("Cerrar"));
  driver.settle();
  EXPECT_TRUE(driver.findText("Ninguna columna cumple los filtros"));

  // The filters stay with the coupon: saving takes them along.
  ASSERT_TRUE(driver.tapImage("g1.png"));
  ASSERT_TRUE(state.save);
  EXPECT_EQ(savedFilters(*state.save), state.filtros);
}

TEST_F(EditorFilters, OnlyADirectCouponOffersThem) {
  openJornada("R-13-4-0-6,75€");
  fillSingles(*state.winner);
  goToEditor();
  EXPECT_FALSE(driver.findText("Filtros"));
}

}  // namespace
}  // namespace mg::app::testing
