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
const ColumnLayout kColumns({16, 68, 68, 4, 20, 20, 20, 6, 29, 31, 19, 19});
const char* const kLegendLabels[] = {"1%", "X%", "2%", "", "B", "L", "S", "BM"};  // columns 5 to 12
constexpr const char* kLegendTitle = "Significado";
constexpr const char* kLegendText = "% = Probabilidad\nB = Base\nL = Lógico\nS = Sorpresa\nBM = Bomba";

// Names shrink to the text floor; the division digit (column 4, 4 units)
// and the trend mark (column 8, 6 units) are single marks that only fit
// their slim columns in small type.
const std::vector<ColumnType> kTypes = {
    {12, kInfoFigureFloor}, {12, kInfoTextFloor},  {12, kInfoTextFloor},   {12, kInfoMarkFloor},
    {12, kInfoFigureFloor}, {12, kInfoFigureFloor}, {12, kInfoFigureFloor}, {12, kInfoMarkFloor},
    {12, kInfoFigureFloor}, {12, kInfoFigureFloor}, {12, kInfoFigureFloor}, {12, kInfoFigureFloor},
};

// Figures stand at the right of their columns, so that they keep clear of
// the slim mark before them; the signs are centred under their letters.
ui::TextAlign alignOf(int column) {
  if (column >= 5 && column <= 7) return ui::TextAlign::Right;
  if (column >= 9) return ui::TextAlign::Center;
  return ui::TextAlign::Left;
}

struct ForecastRows {
  std::string title;
  std::vector<std::vector<std::string>> cells;  // as shown
  std::vector<float> sizes;                     // one per column
  float legendSize = 12;
};

void drawHeader(ui::Ui& ui, ui::TableRow& row, const ForecastRows& rows) {
  addBoxedCell(ui, *row.view, rows.title, kColumns.start(2), kColumns.start(5) - kColumns.start(2) - kInfoCellGap,
               centredTop(row.height, 14), CellStyle{14, ui::Color::white()})
      .name = "title";
  for (int column = 5; column <= 12; ++column) {
    auto& label = addBoxedCell(
        ui, *row.view, kLegendLabels[column - 5], kColumns.start(column), kColumns.room(column),
        centredTop(row.height, rows.legendSize),
        CellStyle{rows.legendSize, ui::Color::white(), 0, alignOf(column), false, kInfoNarrowFace});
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
  for (auto& cells : rows->cells)
    for (int column = 1; column <= kAnalisisShownFields; ++column)
      cells[static_cast<std::size_t>(column - 1)] =
          pronosticoCell(column, cells[static_cast<std::size_t>(column - 1)]);
  rows->sizes = columnSizes(env.ui.fonts, rows->cells, kTypes, kColumns);
  // The legend letters share one size, the one at which all of them fit.
  for (int column = 5; column <= 12; ++column)
    rows->legendSize = std::min(rows->legendSize,
                                commonSize(env.ui.fonts, {kLegendLabels[column - 5]}, ui::Font{kInfoNarrowFace, 12, false},
                                           kColumns.room(column), kInfoFigureFloor));

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows](ui::TableRow& row) {
    if (row.isCategory) return drawHeader(ui, row, *rows);
    const std::size_t k = static_cast<std::size_t>(row.index - 2);
    if (k >= rows->cells.size()) return;
    for (int column = 1; column <= kAnalisisShownFields; ++column) {
      const float size = rows->sizes[static_cast<std::size_t>(column - 1)];
      addBoxedCell(ui, *row.view, rows->cells[k][static_cast<std::size_t>(column - 1)], kColumns.start(column),
                   kColumns.room(column), centredTop(row.height, size),
                   CellStyle{size, ui::Color::black(), 0, alignOf(column), false, kInfoNarrowFace})
          .name = "c" + std::to_string(column);
    }
  });
  addHeaderRow(*table, kHeaderHeight);
  for (std::size_t i = 0; i < rows->cells.size(); ++i) addDataRow(*table);
  return table;
}

}  // namespace mg::app
