#include "app/info/InfoTable.h"

#include <algorithm>

#include "app/info/InfoLayout.h"
#include "platform/ui/Group.h"
#include "platform/ui/Ui.h"

namespace mg::app {

float ColumnLayout::start(int column) const {
  float x = 0;
  for (int i = 1; i < column && i <= static_cast<int>(widths_.size()); ++i) x += widths_[static_cast<std::size_t>(i - 1)];
  return x;
}

float ColumnLayout::width(int column) const {
  if (column < 1 || column > static_cast<int>(widths_.size())) return 0;
  return widths_[static_cast<std::size_t>(column - 1)];
}

float ColumnLayout::span(int from, int to) const {
  float w = 0;
  for (int i = from; i <= to; ++i) w += width(i);
  return w;
}

ui::Text& addCell(ui::Ui& ui, ui::Group& row, std::string text, float x, float y, const CellStyle& style,
                  float rowWidth) {
  auto& cell = row.add<ui::Text>(
      ui.fonts, std::move(text),
      ui::TextStyle{ui::Font{"default", style.size, style.bold}, style.color, style.align, style.wrapWidth});
  cell.anchorX = 0;
  cell.anchorY = 0;
  cell.x = x;
  cell.y = y;
  // A figure cut by the screen edge reads as another figure; shifting it
  // left keeps it whole.
  if (rowWidth > 0 && cell.x + cell.width() > rowWidth) cell.x = std::max(0.0f, rowWidth - cell.width());
  return cell;
}

void fitToWidth(ui::Text& cell, float limit, float minSize) {
  if (limit <= 0 || cell.width() <= limit) return;
  ui::Font font = cell.style().font;
  const float rowMiddle = cell.y + cell.height() / 2;
  while (cell.width() > limit && font.size - 0.5f >= minSize) {
    font.size -= 0.5f;
    cell.setFont(font);
  }
  // Cut whole code points from the end until the text and its ellipsis fit.
  std::string text = cell.text();
  while (cell.width() > limit && !text.empty()) {
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    cell.setText(text + "…");
  }
  // Smaller type stays centred on the line it was placed on.
  cell.y = rowMiddle - cell.height() / 2;
}

float centredTop(float rowHeight, float size) { return (rowHeight - 1.2f * size) / 2; }

std::shared_ptr<ui::TableView> makeInfoTable(ui::Ui& ui, const InfoFrame& frame,
                                             std::function<void(ui::TableRow&)> onRowRender,
                                             InfoTableOptions options) {
  ui::TableViewOptions table;
  table.left = frame.left + options.leftInset;
  table.top = frame.top + options.topGap;
  table.width = std::max(0.0f, frame.width - options.leftInset);
  table.height = std::max(0.0f, frame.height - options.topGap);
  table.bounce = false;
  table.emptySpaceAfterLastRow = kInfoSpaceAfterLastRow;
  table.rowColor = ui::Color::transparent();
  table.categoryColor = kInfoHeaderFill;
  table.onRowRender = std::move(onRowRender);
  auto view = std::make_shared<ui::TableView>(ui, std::move(table));
  view->name = "infoContent";
  return view;
}

void addHeaderRow(ui::TableView& table, float height) {
  ui::TableRowSpec spec;
  spec.height = height;
  spec.isCategory = true;
  table.insertRow(std::move(spec));
}

void addDataRow(ui::TableView& table, float height) {
  ui::TableRowSpec spec;
  spec.height = height;
  table.insertRow(std::move(spec));
}

std::shared_ptr<ui::Node> makeEmptyState(ui::Ui& ui, const InfoFrame& frame) {
  auto group = std::make_shared<ui::Group>("infoContent");
  auto& text = group->add<ui::Text>(
      ui.fonts, kInfoEmptyText, ui::TextStyle{ui::Font{"default", 16, false}, kInfoMidGrey, ui::TextAlign::Center});
  text.name = "emptyState";
  text.x = frame.left + frame.width / 2;
  text.y = frame.top + 60;
  return group;
}

}  // namespace mg::app
