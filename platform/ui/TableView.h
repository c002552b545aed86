#pragma once
// A vertically scrolling list of rows that creates display objects only for
// the rows near the visible area, so a table of 100,000 rows costs no more
// than a screenful.
//
// Rows are given first (height, category flag, colors). Whenever a row comes
// near the visible area the table makes a group for it (named "row" + its
// number), puts the row's background in it and calls onRowRender, which adds
// the row's content in row coordinates (0, 0 = the row's top-left corner).
// Rows that scroll away are freed, so onRowRender must draw only from the row
// number and the screen's own data. Row numbers start at 1.
//
// Uniform rows: setUniformRows(count, height) gives a table of `count` rows
// of one height and one layout without storing anything per row, so a list of
// millions of rows costs no more than a list of ten; rows are still drawn on
// demand by onRowRender from their number.
//
// Touches: a drag anywhere scrolls; a touch that ends without moving more
// than handOverDistance reports onRowTouch with phase Ended ("tap"). Buttons
// inside a row keep their touch until the finger moves more than
// handOverDistance vertically, then the table takes it over.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/ClipContainer.h"
#include "platform/ui/Group.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/Touch.h"

namespace mg::ui {

struct Ui;
class Rect;

struct TableRowLayout {
  float height = 40;
  bool isCategory = false;
  std::optional<Color> rowColor;       // default: the table's rowColor
  std::optional<Color> categoryColor;  // default: the table's categoryColor
  std::any params;                     // anything the screen wants back in onRowRender
};

struct TableRow {
  int index = 0;  // 1 for the first row
  bool isCategory = false;
  float width = 0, height = 0;
  Group* view = nullptr;  // the row's group; add the content here
  const std::any* params = nullptr;
};

struct TableRowTouch {
  TouchPhase phase;  // Began when pressed, Ended for a completed tap, Cancelled when it became a drag
  TableRow row;
};

struct TableViewOptions {
  float left = 0, top = 0;
  float width = 320, height = 400;
  bool bounce = true;
  bool momentum = false;
  float handOverDistance = 10;
  float emptySpaceAfterLastRow = 0;  // room below the last row, scrolled into view at the end
  std::optional<Color> backgroundColor;  // none: see-through
  Color rowColor = Color::white();
  Color categoryColor = Color::rgb(0.3f, 0.3f, 0.3f);
  // Rows are kept alive this far (in units) above and below the visible area.
  float overscan = 100;
  std::function<void(TableRow&)> onRowRender;
  std::function<void(const TableRowTouch&)> onRowTouch;
};

// Placed from its top-left corner at (left, top).
class TableView : public Group {
 public:
  TableView(Ui& ui, TableViewOptions options);
  ~TableView() override;

  // Not in uniform mode: a uniform table changes only by setUniformRows.
  void insertRow(TableRowLayout layout = {});
  // Replaces every row by `count` rows of `height`, all like `layout`.
  void setUniformRows(int count, float height, TableRowLayout layout = {});
  bool uniformRows() const { return uniform_.has_value(); }
  // Leaves uniform mode too.
  void deleteAllRows();
  // Frees every rendered row and renders the visible ones again.
  void reloadData();
  int rowCount() const { return uniform_ ? uniform_->count : static_cast<int>(layouts_.size()); }

  double contentHeight() const;  // rows plus the empty space after them
  float viewHeight() const { return options_.height; }
  // Offset of the content: 0 at the top, grows as the list scrolls up.
  // A double: a list of millions of rows is taller than a float holds to the unit.
  double scrollY() const { return scroller_.offset(); }
  void scrollToY(double y, platform::Millis time = 0);
  void scrollToIndex(int index, platform::Millis time = 0);
  // Top of row `index` in content coordinates.
  double rowTop(int index) const;

  // The row numbers that exist as display objects now, ascending.
  std::vector<int> renderedRows() const;
  // The row's group if it is rendered.
  Group* rowView(int index) const;

  Scroller& scroller() { return scroller_; }

 private:
  struct Uniform {
    int count = 0;
    double height = 0;
    TableRowLayout layout;
  };
  int rowAt(double contentY) const;  // 0-based, clamped
  double top(int zeroBasedIndex) const;
  const TableRowLayout& layoutOf(int zeroBasedIndex) const;
  void placeRows();
  void onScroll(double offset);
  void refreshRows();
  void renderRow(int zeroBasedIndex);
  bool onTouch(const TouchEvent& e);
  void updateMaxOffset();

  Ui& ui_;
  TableViewOptions options_;
  ClipContainer* clip_ = nullptr;
  Group* content_ = nullptr;
  std::vector<TableRowLayout> layouts_;
  std::vector<float> tops_;  // tops_[i] = top of row i; size = rows + 1
  std::optional<Uniform> uniform_;
  std::vector<std::pair<int, std::weak_ptr<Node>>> rendered_;  // ascending, 0-based
  Scroller scroller_;
  int pressedRow_ = -1;
  bool moved_ = false;
};

}  // namespace mg::ui
