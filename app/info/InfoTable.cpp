#include "app/info/InfoTable.h"

#include <algorithm>

#include "app/info/InfoLayout.h"
#include "platform/ui/FitText.h"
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

float ColumnLayout::room(int column) const {
  // A column of no width shares the box of the column it starts with.
  while (width(column) <= 0 && column < static_cast<int>(widths_.size())) ++column;
  const float w = width(column);
  return w > kInfoGaplessColumn ? w - kInfoCellGap : w;
}

ui::Text& addCell(ui::Ui& ui, ui::Group& row, std::string text, float x, float y, const CellStyle& style,
                  float rowWidth) {
  auto& cell = row.add<ui::Text>(
      ui.fonts, std::move(text),
      ui::TextStyle{ui::Font{style.face, style.size, style.bold}, style.color, style.align, style.wrapWidth});
  cell.anchorX = 0;
  cell.anchorY = 0;
  cell.x = x;
  cell.y = y;
  // A figure cut by the screen edge reads as another figure; shifting it
  // left keeps it whole.
  if (rowWidth > 0 && cell.x + cell.width() > rowWidth) cell.x = std::max(0.0f, rowWidth - cell.width());
  return cell;
}

std::string ellipsized(const ui::FontMetrics& metrics, const std::string& text, const ui::Font& font, float limit) {
  // Team names are shortened as on every screen: initials first, then the end cut.
  return ui::shortenToFit(metrics, text, font, limit);
}

ui::Text& addBoxedCell(ui::Ui& ui, ui::Group& row, std::string text, float x, float width, float y,
                       const CellStyle& style) {
  const ui::Font font{style.face, style.size, style.bold};
  const float box = std::max(0.0f, width);
  CellStyle boxed = style;
  boxed.wrapWidth = box;
  auto& cell = addCell(ui, row, ellipsized(ui.fonts, text, font, box), x, y, boxed);
  // A lone code point wider than its box is not wrapped either: the box
  // then grows to hold it, so the text still stays on one line.
  if (box <= 0 || cell.lines().size() > 1) cell.setWrapWidth(0);
  return cell;
}

float commonSize(const ui::FontMetrics& metrics, const std::vector<std::string>& texts, ui::Font font, float limit,
                 float minSize) {
  auto widest = [&] {
    float w = 0;
    for (const auto& t : texts) w = std::max(w, metrics.textWidth(t, font));
    return w;
  };
  while (font.size - 0.5f >= minSize && widest() > limit) font.size -= 0.5f;
  return font.size;
}

std::vector<float> columnSizes(const ui::FontMetrics& metrics, const std::vector<std::vector<std::string>>& rows,
                               const std::vector<ColumnType>& types, const ColumnLayout& columns) {
  std::vector<float> sizes;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    std::vector<std::string> texts;
    for (const auto& row : rows)
      if (i < row.size()) texts.push_back(row[i]);
    sizes.push_back(commonSize(metrics, texts, ui::Font{types[i].face, types[i].size, false}, columns.room(column),
                               types[i].floor));
  }
  return sizes;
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
  ui::TableRowLayout layout;
  layout.height = height;
  layout.isCategory = true;
  table.insertRow(std::move(layout));
}

void addDataRow(ui::TableView& table, float height) {
  ui::TableRowLayout layout;
  layout.height = height;
  table.insertRow(std::move(layout));
}

void addFigureCells(ui::Ui& ui, ui::TableRow& row, const std::vector<std::string>& cells,
                    const std::vector<float>& sizes, const ColumnLayout& columns) {
  for (std::size_t i = 0; i < cells.size() && i < sizes.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    addBoxedCell(ui, *row.view, cells[i], columns.start(column), columns.room(column), centredTop(row.height, sizes[i]),
                 CellStyle{sizes[i], ui::Color::black(), 0, ui::TextAlign::Left, false, kInfoNarrowFace})
        .name = "c" + std::to_string(column);
  }
}

std::shared_ptr<ui::TableView> makeFigureTable(ui::Ui& ui, const InfoFrame& frame, float headerHeight,
                                               FigureLines lines, const ColumnLayout& columns,
                                               std::function<void(ui::TableRow&)> drawHeader) {
  auto shown = std::make_shared<const FigureLines>(std::move(lines));
  auto table = makeInfoTable(ui, frame, [&ui, shown, columns, drawHeader = std::move(drawHeader)](ui::TableRow& row) {
    if (row.isCategory) return drawHeader(row);
    const std::size_t k = static_cast<std::size_t>(row.index - 2);
    if (k >= shown->cells.size()) return;
    addFigureCells(ui, row, shown->cells[k], shown->sizes, columns);
  });
  addHeaderRow(*table, headerHeight);
  for (std::size_t i = 0; i < shown->cells.size(); ++i) addDataRow(*table);
  return table;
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
