#pragma once
// The pieces every information tab is made of: the content area, a table
// in it that scrolls without bounce, header and data rows, texts placed in
// columns, and the empty-state text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"

namespace mg::ui {
struct Ui;
class Group;
class Node;
}  // namespace mg::ui

namespace mg::app {

// Where a tab's content goes, in content units.
struct InfoFrame {
  float left = 0;
  float top = 0;
  float width = 320;
  float height = 400;
};

// Columns given by their widths: column i (1-based) starts where the widths
// before it end, so a column of width 0 starts with the next one.
class ColumnLayout {
 public:
  explicit ColumnLayout(std::vector<float> widths) : widths_(std::move(widths)) {}
  float start(int column) const;
  float width(int column) const;
  // The widths of columns from..to together.
  float span(int from, int to) const;

 private:
  std::vector<float> widths_;
};

struct CellStyle {
  float size = 12;
  ui::Color color = ui::Color::black();
  float wrapWidth = 0;  // 0: natural width
  ui::TextAlign align = ui::TextAlign::Left;
  bool bold = false;
};

// A text whose box starts at (x, y) of the row, left- and top-anchored.
// `rowWidth` keeps it readable at the right edge: a text that would run past
// it is moved left until it ends there (never left of 0).
ui::Text& addCell(ui::Ui& ui, ui::Group& row, std::string text, float x, float y, const CellStyle& style,
                  float rowWidth = 0);

// Keeps a one-line text within `limit` units so that it does not run under
// the next column: first a smaller size (down to minSize), then the end cut
// off behind an ellipsis. A text that fits is left as it is.
void fitToWidth(ui::Text& cell, float limit, float minSize = 10);

// The top of a one-line text of this size, centred in a row of this height.
float centredTop(float rowHeight, float size);

struct InfoTableOptions {
  float leftInset = 0;  // the table starts this far right of the frame and is as much narrower
  float topGap = 0;     // empty space between the frame's top and the first row
};

// A table filling the frame: no bounce, 30 units after the last row, no
// background of its own. Named "infoContent".
std::shared_ptr<ui::TableView> makeInfoTable(ui::Ui& ui, const InfoFrame& frame,
                                             std::function<void(ui::TableRow&)> onRowRender,
                                             InfoTableOptions options = {});
void addHeaderRow(ui::TableView& table, float height);
void addDataRow(ui::TableView& table, float height = 30);

// "No disponible todavía", centred across the width in mid grey in the upper
// part of the content area. Named "infoContent" as well: it is the content.
std::shared_ptr<ui::Node> makeEmptyState(ui::Ui& ui, const InfoFrame& frame);

}  // namespace mg::app
