#include <algorithm>
#include <string>
#include <vector>

#include "app/info/InfoContent.h"
#include "app/info/InfoLayout.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/MatchTabs.h"
#include "platform/ui/Group.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kHeaderHeight = 40;
const ColumnLayout kColumns({16, 120, 0, 26, 26, 26, 26, 25, 26, 26});
const char* const kWeekdays[] = {"  L", "  M", "  X", "  J", "  V", "  S", "  D"};  // columns 4 to 10

// The days share one size, small enough for a time to stay inside its day.
const std::vector<ColumnType> kTypes = {
    {12, kInfoFigureFloor}, {12, kInfoTextFloor},   {10, kInfoFigureFloor}, {10, kInfoFigureFloor},
    {10, kInfoFigureFloor}, {10, kInfoFigureFloor}, {10, kInfoFigureFloor}, {10, kInfoFigureFloor},
    {10, kInfoFigureFloor}, {10, kInfoFigureFloor},
};

void drawHeader(ui::Ui& ui, ui::TableRow& row, const std::string& title) {
  addBoxedCell(ui, *row.view, title, kColumns.start(2), kColumns.room(2), centredTop(row.height, 14),
               CellStyle{14, ui::Color::white()})
      .name = "title";
  for (int column = 4; column <= 10; ++column)
    addCell(ui, *row.view, kWeekdays[column - 4], kColumns.start(column), centredTop(row.height, 12),
            CellStyle{12, ui::Color::white()})
        .name = "weekday";
}

}  // namespace

std::shared_ptr<ui::Node> drawHorarios(const InfoContentEnv& env) {
  FigureLines lines;
  lines.cells = tableCells(env.document.fieldOr("horario"), kHorarioFields);
  for (auto& cells : lines.cells)
    for (int column = 1; column <= kHorarioFields; ++column)
      cells[static_cast<std::size_t>(column - 1)] = horarioCell(column, cells[static_cast<std::size_t>(column - 1)]);
  lines.sizes = columnSizes(env.ui.fonts, lines.cells, kTypes, kColumns);
  // Every day is drawn at the size of the tightest one.
  const float daySize = *std::min_element(lines.sizes.begin() + 2, lines.sizes.end());
  std::fill(lines.sizes.begin() + 2, lines.sizes.end(), daySize);

  ui::Ui& ui = env.ui;
  return makeFigureTable(ui, env.frame, kHeaderHeight, std::move(lines), kColumns,
                         [&ui, title = jornadaTitle(env.document)](ui::TableRow& row) { drawHeader(ui, row, title); });
}

}  // namespace mg::app
