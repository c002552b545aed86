#include <algorithm>
#include <string>
#include <vector>

#include "app/info/InfoContent.h"
#include "app/info/InfoLayout.h"
#include "app/info/model/InfoList.h"
#include "app/info/model/MatchTabs.h"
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

struct TimetableRows {
  std::string title;
  std::vector<std::vector<std::string>> cells;  // as shown
  std::vector<float> sizes;                     // one per column
};

}  // namespace

std::shared_ptr<ui::Node> drawHorarios(const InfoContentEnv& env) {
  auto rows = std::make_shared<TimetableRows>();
  rows->title = jornadaTitle(env.document);
  rows->cells = tableCells(env.document.fieldOr("horario"), kHorarioFields);
  for (auto& cells : rows->cells)
    for (int column = 1; column <= kHorarioFields; ++column)
      cells[static_cast<std::size_t>(column - 1)] = horarioCell(column, cells[static_cast<std::size_t>(column - 1)]);
  rows->sizes = columnSizes(env.ui.fonts, rows->cells, kTypes, kColumns);
  // Every day is drawn at the size of the tightest one.
  const float daySize = *std::min_element(rows->sizes.begin() + 2, rows->sizes.end());
  std::fill(rows->sizes.begin() + 2, rows->sizes.end(), daySize);

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows](ui::TableRow& row) {
    if (row.isCategory) {
      addBoxedCell(ui, *row.view, rows->title, kColumns.start(2), kColumns.room(2), centredTop(row.height, 14),
                   CellStyle{14, ui::Color::white()})
          .name = "title";
      for (int column = 4; column <= 10; ++column)
        addCell(ui, *row.view, kWeekdays[column - 4], kColumns.start(column), centredTop(row.height, 12),
                CellStyle{12, ui::Color::white()})
            .name = "weekday";
      return;
    }
    const std::size_t k = static_cast<std::size_t>(row.index - 2);
    if (k >= rows->cells.size()) return;
    for (int column = 1; column <= kHorarioFields; ++column) {
      const float size = rows->sizes[static_cast<std::size_t>(column - 1)];
      addBoxedCell(ui, *row.view, rows->cells[k][static_cast<std::size_t>(column - 1)], kColumns.start(column),
                   kColumns.room(column), centredTop(row.height, size),
                   CellStyle{size, ui::Color::black(), 0, ui::TextAlign::Left, false, kInfoNarrowFace})
          .name = "c" + std::to_string(column);
    }
  });
  addHeaderRow(*table, kHeaderHeight);
  for (std::size_t i = 0; i < rows->cells.size(); ++i) addDataRow(*table);
  return table;
}

}  // namespace mg::app
