// The table's uniform-row mode: millions of rows of one height with nothing
// stored per row, drawn on demand where they are, tapped by their number,
// and placed exactly even far down the list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "tests/ui/TableFixture.h"

namespace mg::ui::testing {
namespace {

class UniformRowsTest : public TableTest {
 protected:
  TableView& table(int rows, float height = 28) {
    TableViewOptions o;
    o.onRowTouch = [this](const TableRowTouch& t) {
      if (t.phase == TouchPhase::Ended) tapped = t.row.index;
    };
    auto& t = addTable(std::move(o));
    t.setUniformRows(rows, height);
    return t;
  }
  int tapped = 0;
};

TEST_F(UniformRowsTest, MillionsOfRowsDrawOnlyTheVisibleOnes) {
  auto& t = table(4782969);
  EXPECT_TRUE(t.uniformRows());
  EXPECT_EQ(t.rowCount(), 4782969);
  EXPECT_FLOAT_EQ(t.contentHeight(), 4782969.0f * 28);
  const auto rows = t.renderedRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 1);
  EXPECT_LE(rows.size(), 16u);
  EXPECT_LT(renders, 20);
}

// Far down the list the rows' tops are beyond what a float holds to the
// unit; they are still one row height apart, and the first of them starts
// at the top of the view.
TEST_F(UniformRowsTest, RowsFarDownAreEvenlyPlaced) {
  auto& t = table(4782969);
  t.scrollToIndex(4700001);
  const auto rows = t.renderedRows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows.front(), 4700001);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const float gap = t.rowView(rows[i])->worldBounds().top - t.rowView(rows[i - 1])->worldBounds().top;
    EXPECT_NEAR(gap, 28.0f, 0.01f) << rows[i];
  }
  const float top = t.rowView(rows.front())->worldBounds().top;
  EXPECT_NEAR(top, t.worldBounds().top, 16.0f);
}

// At the far end of the longest development every row can still be brought
// to the top of the view, and a drag of one unit moves the list by one unit.
TEST_F(UniformRowsTest, EveryRowAtTheFarEndCanBeReached) {
  auto& t = table(4782969);
  const double rowHeight = 28;
  for (int row = 4782969 - 40; row <= 4782969 - 14; ++row) {
    t.scrollToIndex(row);
    EXPECT_DOUBLE_EQ(t.scrollY(), (row - 1) * rowHeight) << row;
    ASSERT_FALSE(t.renderedRows().empty());
    EXPECT_EQ(t.renderedRows().front(), row);
    // The row's backdrop, its first child, starts at the top of the view.
    EXPECT_NEAR(t.rowView(row)->children().front()->worldBounds().top, t.worldBounds().top, 0.01f) << row;
  }
  t.scrollToY(t.scrollY() + 3);
  EXPECT_DOUBLE_EQ(t.scrollY(), (4782969 - 15) * rowHeight + 3);

  const double before = t.scrollY();
  touch(TouchPhase::Began, 160, 300);
  loop.advance(16);
  touch(TouchPhase::Moved, 160, 299);
  loop.advance(200);  // held still before the release: no momentum
  touch(TouchPhase::Ended, 160, 299);
  EXPECT_DOUBLE_EQ(t.scrollY(), before + 1);
}

TEST_F(UniformRowsTest, ATapReportsTheRowUnderTheFinger) {
  auto& t = table(1000);
  t.scrollToIndex(501);
  ASSERT_NE(t.rowView(503), nullptr);
  const auto box = t.rowView(503)->worldBounds();
  const float x = 100, y = (box.top + box.bottom) / 2;
  stage().dispatch(TouchEvent{TouchPhase::Began, x, y, x, y, 0, nullptr});
  stage().dispatch(TouchEvent{TouchPhase::Ended, x, y, x, y, 0, nullptr});
  EXPECT_EQ(tapped, 503);
}

TEST_F(UniformRowsTest, InsertRowDoesNothingAndDeleteAllRowsLeavesTheMode) {
  auto& t = table(10);
  t.insertRow(TableRowLayout{});
  EXPECT_EQ(t.rowCount(), 10);
  t.deleteAllRows();
  EXPECT_FALSE(t.uniformRows());
  EXPECT_EQ(t.rowCount(), 0);
  t.insertRow(TableRowLayout{});
  EXPECT_EQ(t.rowCount(), 1);
  t.setUniformRows(0, 28);
  EXPECT_EQ(t.rowCount(), 0);
  EXPECT_TRUE(t.renderedRows().empty());
}

}  // namespace
}  // namespace mg::ui::testing
