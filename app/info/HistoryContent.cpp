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

constexpr float kHeaderHeight = 50;
const ColumnLayout kColumns({16, 120, 0, 18, 18, 18, 6, 26, 26, 26, 26, 26});
// Size-12 texts stand 2 units higher in a data row than size-10 texts.
constexpr float kLargeTop = 8;
constexpr float kSmallTop = 10;
constexpr float kGroupLine = 6;
constexpr float kLabelLine = 28;

struct HistoryRows {
  std::string title;
  std::vector<std::string> seasons;
  std::vector<std::vector<std::string>> cells;
};

void drawHeader(ui::Ui& ui, ui::TableRow& row, const HistoryRows& rows) {
  const CellStyle white{12, ui::Color::white()};
  addCell(ui, *row.view, rows.title, kColumns.start(2), centredTop(row.height, 14), CellStyle{14, ui::Color::white()})
      .name = "title";
  addCell(ui, *row.view, "10 Últimas", kColumns.start(4) - 5, kGroupLine, white).name = "group";
  addCell(ui, *row.view, "5 Últ. Temporadas", kColumns.start(8) + 8, kGroupLine, white, row.width).name = "group";
  const char* const signs[] = {"1", "X", "2"};
  for (int column = 4; column <= 6; ++column)
    addCell(ui, *row.view, signs[column - 4], kColumns.start(column), kLabelLine, white).name = "sign";
  for (int column = 8; column <= 12; ++column)
    addCell(ui, *row.view, rows.seasons[static_cast<std::size_t>(column - 8)], kColumns.start(column), kLabelLine,
            white)
        .name = "season";
}

}  // namespace

std::shared_ptr<ui::Node> drawHistorico(const InfoContentEnv& env) {
  auto rows = std::make_shared<HistoryRows>();
  rows->title = jornadaTitle(env.document);
  rows->seasons = historicoSeasonLabels(env.clockYear);
  rows->cells = tableCells(env.document.fieldOr("ultimas5"), kUltimas5Fields);

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows](ui::TableRow& row) {
    if (row.isCategory) return drawHeader(ui, row, *rows);
    const std::size_t k = static_cast<std::size_t>(row.index - 2);
    if (k >= rows->cells.size()) return;
    for (int column = 1; column <= kUltimas5Fields; ++column) {
      const bool large = column <= 2;
      addCell(ui, *row.view, historicoCell(column, rows->cells[k][static_cast<std::size_t>(column - 1)]),
              kColumns.start(column), large ? kLargeTop : kSmallTop, CellStyle{large ? 12.0f : 10.0f},
              column >= 3 ? row.width : 0)
          .name = "c" + std::to_string(column);
    }
    // The match would otherwise run under the figures of the last ten.
    fitToWidth(*static_cast<ui::Text*>(row.view->findByName("c2")), kColumns.start(4) - kColumns.start(2) - 4);
  });
  addHeaderRow(*table, kHeaderHeight);
  for (std::size_t i = 0; i < rows->cells.size(); ++i) addDataRow(*table);
  return table;
}

}  // namespace mg::app
