// Where the editor's bands and grid put things on a 320-unit screen: the
// price stands whole between the header and the export button, however
// large, and the reduction boxes keep clear of the screen's right edge.
#include <gtest/gtest.h>

#include "tests/coupon/CouponScreenFixture.h"

namespace mg::app::testing {
namespace {

using EditorLayout = CouponScreenTest;

ui::Box boundsOf(ui::Node* node) { return node ? node->worldBounds() : ui::Box{}; }

struct PriceCase {
  const char* label;
  const char* multiple;  // the sign text of rows 1 to 14
  const char* price;
};

class EditorPrice : public CouponScreenTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(EditorPrice, StandsWholeBetweenTheHeaderAndTheExportButton) {
  const PriceCase& c = GetParam();
  openJornada("SM");
  fillSingles(*state.winner);
  for (int row = 1; row <= 14; ++row) state.winner->row(row) = c.multiple;
  goToEditor();
  ui::Node* price = driver.find("price");
  ui::Node* exportButton = driver.findImage("ch1.png");
  ui::Node* header = driver.find("header");
  ASSERT_TRUE(price && exportButton && header) << driver.dumpTree();
  EXPECT_EQ(textOf("price"), c.price);
  const ui::Box p = boundsOf(price), e = boundsOf(exportButton), h = boundsOf(header);
  EXPECT_LE(p.right, e.left) << "the price runs under the export button";
  EXPECT_LE(h.right, p.left) << "the header runs into the price";
  EXPECT_GE(p.left, 0);
}

INSTANTIATE_TEST_SUITE_P(Prices, EditorPrice,
                         ::testing::Values(PriceCase{"OneColumn", "1**", "0.75€"},
                                           PriceCase{"FourteenTriples", "1X2", "3587226.75€"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorLayout, ReductionBoxesKeepClearOfTheRightEdgeAndOfTheCells) {
  openJornada("R-13-4-0-6,75€");
  goToEditor();
  const float width = driver.stage().contentWidth();
  for (int row = 1; row <= 14; ++row) {
    SCOPED_TRACE(row);
    const std::string id = (row < 10 ? "0" : "") + std::to_string(row);
    ui::Node* box = driver.stage().root().findByName(id);
    ui::Node* lastCell = driver.stage().root().findByName(id + "2");
    ui::Node* firstCell = driver.stage().root().findByName(id + "1");
    ASSERT_TRUE(box && lastCell && firstCell);
    const ui::Box b = boundsOf(box);
    EXPECT_LE(b.right, width - 4) << "the box touches the edge at " << b.right;
    EXPECT_GE(b.left, boundsOf(lastCell).right);
    // The match's names end before its first cell.
    if (ui::Node* match = driver.stage().root().findByName("match" + std::to_string(row)))
      EXPECT_LE(boundsOf(match).right, boundsOf(firstCell).left);
  }
}

}  // namespace
}  // namespace mg::app::testing
