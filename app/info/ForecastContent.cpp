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
const ColumnLayout kColumns({16, 68, 68, 4, 20, 20, 20, 6, 29, 31, 19, 19});
const char* const kLegendLabels[] = {"1%", "X%", "2%", "", "B", "L", "S", "BM"};  // columns 5 to 12
constexpr const char* kLegendTitle = "Significado";
constexpr const char* kLegendText = "% = Probabilidad\nB = Base\nL = Lógico\nS = Sorpresa\nBM = Bomba";

struct ForecastRows {
  std::string title;
  std::vector<std::vector<std::string>> cells;
};

void drawHeader(ui::Ui& ui, ui::TableRow& row, const ForecastRows& rows) {
  addCell(ui, *row.view, rows.title, kColumns.start(2), centredTop(row.height, 14),
          CellStyle{14, ui::Color::white(), kColumns.span(1, 4)})
      .name = "title";
  for (int column = 5; column <= 12; ++column) {
    auto& label = addCell(ui, *row.view, kLegendLabels[column - 5], kColumns.start(column),
                          centredTop(row.height, 12), CellStyle{12, ui::Color::white(), kColumns.width(column)});
    label.name = "legend";
    // The legend opens once the finger lifts, as a tap; a drag still scrolls.
    label.setTouchHandler([&ui](const ui::TouchEvent& e) {
      if (e.phase == ui::TouchPhase::Ended) ui.alerts.show(kLegendTitle, kLegendText, {kInfoOk});
      return true;
    });
  }
}

}  // namespace

std::string jornadaTitle(const JornadaDocument& document) { return "  Jornada " + document.fieldOr("jornada"); }

std::shared_ptr<ui::Node> drawPronostico(const InfoContentEnv& env) {
  auto rows = std::make_shared<ForecastRows>();
  rows->title = jornadaTitle(env.document);
  rows->cells = tableCells(env.document.fieldOr("analisis"), kAnalisisShownFields);

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows](ui::TableRow& row) {
    if (row.isCategory) return drawHeader(ui, row, *rows);
    const std::size_t k = static_cast<std::size_t>(row.index - 2);
    if (k >= rows->cells.size()) return;
    for (int column = 1; column <= kAnalisisShownFields; ++column) {
      addCell(ui, *row.view, pronosticoCell(column, rows->cells[k][static_cast<std::size_t>(column - 1)]),
              kColumns.start(column), centredTop(row.height, 12), CellStyle{12, ui::Color::black(), kColumns.width(column)})
          .name = "c" + std::to_string(column);
    }
  });
  addHeaderRow(*table, kHeaderHeight);
  for (std::size_t i = 0; i < rows->cells.size(); ++i) addDataRow(*table);
  return table;
}

}  // namespace mg::app
