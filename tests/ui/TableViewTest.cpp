#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "tests/ui/TableFixture.h"

namespace mg::ui::testing {
namespace {

class TableViewTest : public TableTest {
 protected:
  TableView& table(int rows, TableViewOptions o = {}) {
    auto& t = addTable(std::move(o));
    for (int i = 0; i < rows; ++i) t.insertRow(TableRowLayout{40, i % 10 == 0, {}, {}, {}});
    return t;
  }
};

TEST_F(TableViewTest, HundredThousandRowsCreateOnlyTheVisibleOnes) {
  auto& t = table(100000);
  EXPECT_EQ(t.rowCount(), 100000);
  // 400 units of 40-unit rows: rows 1 to 10, and row 11 touching the bottom edge.
  auto rows = t.renderedRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 1);
  EXPECT_LE(rows.size(), 11u);
  EXPECT_GE(rows.size(), 10u);
  EXPECT_LT(renders, 100);
  EXPECT_EQ(t.contentHeight(), 4000000.0f);
}

TEST_F(TableViewTest, ScrollingMovesWhichRowsExist) {
  auto& t = table(100000);
  t.scrollToY(40 * 50000);
  auto rows = t.renderedRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 50001);
  EXPECT_LE(rows.back(), 50011);
  EXPECT_EQ(t.rowView(1), nullptr) << "rows that left are freed";
  ASSERT_NE(t.rowView(50001), nullptr);
  EXPECT_NE(t.rowView(50001)->findText("row 50001"), nullptr);
  EXPECT_EQ(t.rowView(50001)->name, "row50001");
}

TEST_F(TableViewTest, RowsGetTheirNumberCategoryFlagAndParams) {
  std::vector<std::pair<int, bool>> seen;
  TableViewOptions o;
  o.overscan = 0;
  o.height = 100;
  o.onRowRender = [&](TableRow& row) {
    seen.emplace_back(row.index, row.isCategory);
    EXPECT_EQ(std::any_cast<std::string>(*row.params), "p" + std::to_string(row.index));
  };
  auto& t = screen().add<TableView>(ui(), o);
  t.insertRow(TableRowLayout{50, true, {}, {}, std::string("p1")});
  t.insertRow(TableRowLayout{30, false, {}, {}, std::string("p2")});
  t.insertRow(TableRowLayout{30, false, {}, {}, std::string("p3")});
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
  EXPECT_EQ(t.rowTop(3), 80.0f);
}

TEST_F(TableViewTest, DragScrollsAndWithoutBounceStopsAtTheEnds) {
  TableViewOptions o;
  o.bounce = false;
  o.emptySpaceAfterLastRow = 30;
  auto& t = table(20, o);  // 800 + 30 units of content in a 400-unit view
  drag(160, 300, 0, -100);
  EXPECT_EQ(t.scrollY(), 100.0f);
  drag(160, 300, 0, 300);
  EXPECT_EQ(t.scrollY(), 0.0f) << "no pulling past the top";
  drag(160, 470, 0, -380);
  drag(160, 470, 0, -380);
  EXPECT_EQ(t.scrollY(), 430.0f) << "the end shows the empty space after the last row";
}

TEST_F(TableViewTest, WithBounceItOverscrollsThenSpringsBack) {
  auto& t = table(20);
  touch(TouchPhase::Began, 160, 200);
  touch(TouchPhase::Moved, 160, 300);
  EXPECT_LT(t.scrollY(), 0.0f);
  touch(TouchPhase::Ended, 160, 300);
  loop.advance(1000);
  EXPECT_EQ(t.scrollY(), 0.0f);
}

TEST_F(TableViewTest, MomentumCarriesAQuickFlickOnAndStopsInsideTheEnds) {
  TableViewOptions o;
  o.momentum = true;
  o.bounce = false;
  auto& t = table(200, o);  // 8000 units of rows
  drag(160, 400, 0, -200);  // 200 units in 4 steps of 16 ms
  double released = t.scrollY();
  EXPECT_EQ(released, 200.0f);
  loop.advance(3000);
  EXPECT_GT(t.scrollY(), released);
  EXPECT_LE(t.scrollY(), 8000.0f - 400.0f);
  double settled = t.scrollY();
  loop.advance(1000);
  EXPECT_EQ(t.scrollY(), settled) << "the flick has come to rest";
  // A slow drag that stops before the release carries nothing on.
  touch(TouchPhase::Began, 160, 400);
  touch(TouchPhase::Moved, 160, 300);
  loop.advance(500);
  touch(TouchPhase::Ended, 160, 300);
  double afterSlow = t.scrollY();
  loop.advance(1000);
  EXPECT_EQ(t.scrollY(), afterSlow);
}

TEST_F(TableViewTest, TapReportsTheRowAndADragDoesNot) {
  std::vector<std::pair<TouchPhase, int>> touches;
  TableViewOptions o;
  o.onRowTouch = [&](const TableRowTouch& r) { touches.emplace_back(r.phase, r.row.index); };
  table(50, o);
  tap(160, 80 + 40 * 2 + 5);  // third row
  EXPECT_EQ(touches, (std::vector<std::pair<TouchPhase, int>>{{TouchPhase::Began, 3}, {TouchPhase::Ended, 3}}));
  touches.clear();
  drag(160, 300, 0, -50);
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[1].first, TouchPhase::Cancelled);
}

TEST_F(TableViewTest, ButtonInARowHandsItsTouchToTheTableAfterTheDistance) {
  int presses = 0;
  TableViewOptions o;
  o.left = 0;
  o.top = 0;
  o.width = 320;
  o.height = 400;
  o.onRowRender = [&](TableRow& row) {
    ButtonOptions b;
    b.label = "Abrir";
    b.width = 100;
    b.height = 30;
    b.onRelease = [&] { ++presses; };
    auto& btn = row.view->add<Button>(ui(), b);
    btn.x = 160;
    btn.y = 20;
  };
  auto& t = screen().add<TableView>(ui(), o);
  for (int i = 0; i < 30; ++i) t.insertRow(TableRowLayout{40, false, {}, {}, {}});
  // A move of 10 units still presses the button.
  touch(TouchPhase::Began, 160, 20);
  touch(TouchPhase::Moved, 160, 30);
  touch(TouchPhase::Ended, 160, 30);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(t.scrollY(), 0.0f);
  // A move of 11 units scrolls instead.
  touch(TouchPhase::Began, 160, 60);
  touch(TouchPhase::Moved, 160, 49);
  touch(TouchPhase::Ended, 160, 49);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(t.scrollY(), 11.0f);
}

TEST_F(TableViewTest, DeleteAllRowsAndReload) {
  auto& t = table(100);
  t.scrollToY(400);
  t.deleteAllRows();
  EXPECT_EQ(t.rowCount(), 0);
  EXPECT_TRUE(t.renderedRows().empty());
  EXPECT_EQ(t.scrollY(), 0.0f);
  t.insertRow();
  EXPECT_EQ(t.renderedRows(), (std::vector<int>{1}));
  int before = renders;
  t.reloadData();
  EXPECT_EQ(renders, before + 1);
}

TEST_F(TableViewTest, RowsOutsideTheViewAreClippedFromTouch) {
  std::vector<int> tapped;
  TableViewOptions o;
  o.overscan = 200;
  o.onRowTouch = [&](const TableRowTouch& r) {
    if (r.phase == TouchPhase::Ended) tapped.push_back(r.row.index);
  };
  table(50, o);
  tap(160, 40);  // above the table's top edge (80): rows rendered there are clipped
  EXPECT_TRUE(tapped.empty());
}

}  // namespace
}  // namespace mg::ui::testing
