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

struct TimetableRows {
  std::string title;
  std::vector<std::vector<std::string>> cells;
};

// A long match name would run under the time of its day: it may use the
// width up to the first column that shows something.
float roomForMatch(const std::vector<std::string>& cells) {
  for (int column = 3; column <= kHorarioFields; ++column)
    if (!horarioCell(column, cells[static_cast<std::size_t>(column - 1)]).empty())
      return kColumns.start(column) - kColumns.start(2) - 4;
  return 0;
}

}  // namespace

std::shared_ptr<ui::Node> drawHorarios(const InfoContentEnv& env) {
  auto rows = std::make_shared<TimetableRows>();
  rows->title = jornadaTitle(env.document);
  rows->cells = tableCells(env.document.fieldOr("horario"), kHorarioFields);

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows](ui::TableRow& row) {
    if (row.isCategory) {
      addCell(ui, *row.view, rows->title, kColumns.start(2), centredTop(row.height, 14),
              CellStyle{14, ui::Color::white(), kColumns.span(1, 2)})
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
      const float size = column <= 2 ? 12 : 10;
      addCell(ui, *row.view, horarioCell(column, rows->cells[k][static_cast<std::size_t>(column - 1)]),
              kColumns.start(column), centredTop(row.height, size), CellStyle{size}, column >= 3 ? row.width : 0)
          .name = "c" + std::to_string(column);
    }
    fitToWidth(*static_cast<ui::Text*>(row.view->findByName("c2")), roomForMatch(rows->cells[k]));
  });
  addHeaderRow(*table, kHeaderHeight);
  for (std::size_t i = 0; i < rows->cells.size(); ++i) addDataRow(*table);
  return table;
}

}  // namespace mg::app
