// The coupon's chances on the editor: the button in the message band while
// the checks pass, and the sheet it opens.
#include <gtest/gtest.h>

#include "app/coupon/model/ChanceTexts.h"
#include "app/shell/BackKey.h"
#include "tests/coupon/CouponScreenFixture.h"

namespace mg::app::testing {
namespace {

using EditorChances = CouponScreenTest;

TEST_F(EditorChances, ButtonFollowsTheChecksAndOpensTheSheet) {
  openJornada("SM");
  fillSingles(*state.winner);
  state.winner->row(14) = "***";
  goToEditor();
  EXPECT_FALSE(driver.findText("Probabilidades")) << "an unmarked row: the checks fail";

  ASSERT_TRUE(driver.tap("141"));
  ASSERT_TRUE(driver.findText("Probabilidades")) << driver.dumpTree();
  ASSERT_TRUE(driver.tapText("Probabilidades"));
  driver.settle();
  ASSERT_TRUE(driver.find("chancesSheet"));
  // Every match at 45 % for a 1, the coupon's sign on every row.
  EXPECT_TRUE(driver.findText(chanceText(std::pow(0.45, 14))));
  EXPECT_TRUE(driver.showsTextContaining("de las 1 columnas"));
  ASSERT_TRUE(driver.tapText("Cerrar"));
  driver.settle();
  EXPECT_FALSE(driver.find("chancesSheet"));
  EXPECT_EQ(state.escena, "quini");

  ASSERT_TRUE(driver.tap("141"));
  EXPECT_FALSE(driver.findText("Probabilidades")) << "the row emptied again";
}

// The back key over the sheet closes it, as it closes an alert; only the
// next press leaves the editor.
TEST_F(EditorChances, TheBackKeyClosesTheSheetBeforeItLeaves) {
  driver.device().setKeyHandler(BackKeyHandler(context));
  openJornada("SM");
  fillSingles(*state.winner);
  goToEditor();
  ASSERT_TRUE(driver.tapText("Probabilidades")) << driver.dumpTree();
  driver.settle();
  ASSERT_TRUE(driver.find("chancesSheet"));
  ASSERT_TRUE(driver.pressBack());
  driver.advance(400);
  EXPECT_FALSE(driver.find("chancesSheet"));
  EXPECT_EQ(state.escena, "quini");
  EXPECT_EQ(driver.currentScene(), "quini");
  // The editor answers touches again: the veil went with the sheet.
  ASSERT_TRUE(driver.tap("01X"));
  EXPECT_EQ(state.winner->row(1), "1X*");

  ASSERT_TRUE(driver.pressBack());
  driver.advance(400);
  EXPECT_EQ(state.escena, "menu");
}

// Fourteen triples: 4.782.969 columns, of which C(14,10)·2⁴ = 16.016 have ten
// hits whatever the results; the sheet writes both as the app writes big numbers.
TEST_F(EditorChances, BigNumbersCarryThousandDots) {
  openJornada("SM");
  fillSingles(*state.winner);
  for (int row = 1; row <= 14; ++row) state.winner->row(row) = "1X2";
  goToEditor();
  ASSERT_TRUE(driver.tapText("Probabilidades")) << driver.dumpTree();
  driver.settle();
  EXPECT_TRUE(driver.findText("16.016")) << driver.dumpTree();
  EXPECT_TRUE(driver.showsTextContaining("de las 4.782.969 columnas"));
  EXPECT_FALSE(driver.showsTextContaining("16016"));
  EXPECT_FALSE(driver.showsTextContaining("4782969"));
}

struct KindCase {
  const char* code;
  std::vector<const char*> rows;  // rows 1 on; the others single
  const char* columns;
};

class EditorChancesOfKind : public CouponScreenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EditorChancesOfKind, SheetTellsTheCouponsColumns) {
  const KindCase& c = GetParam();
  openJornada(c.code);
  fillSingles(*state.winner);
  for (std::size_t r = 0; r < c.rows.size(); ++r) state.winner->row(static_cast<int>(r) + 1) = c.rows[r];
  goToEditor();
  ASSERT_TRUE(driver.tapText("Probabilidades")) << driver.dumpTree();
  driver.settle();
  EXPECT_TRUE(driver.showsTextContaining(c.columns)) << driver.dumpTree();
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, EditorChancesOfKind,
    ::testing::Values(KindCase{"SM", {"1X2", "1X*"}, "de las 6 columnas"},
                      KindCase{"R-13-0-7-12,00€", {"1X*R", "1X*R", "*X2R", "1*2R", "1X*R", "1X*R", "1X*R"},
                               "de las 16 columnas"},
                      KindCase{"R-13-4-0-6,75€", {"1X2R", "1X2R", "1X2R", "1X2R", "1X*"}, "de las 18 columnas"},
                      KindCase{"C-14-4-0-24,00€", {"1X2", "1X2", "1X2", "1X2"}, "de las 32 columnas"}));

TEST_F(EditorChances, NoButtonOnAPastCoupon) {
  pastJornada("SM");
  fillSingles(*state.winner);
  goToEditor();
  EXPECT_FALSE(driver.findText("Probabilidades"));
}

}  // namespace
}  // namespace mg::app::testing
