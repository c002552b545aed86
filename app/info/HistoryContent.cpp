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

constexpr float kHeaderHeight = 50;
const ColumnLayout kColumns({16, 120, 0, 18, 18, 18, 6, 26, 26, 26, 26, 26});
constexpr float kGroupLine = 6;
constexpr float kLabelLine = 28;

const std::vector<ColumnType> kTypes = {
    {12, kInfoFigureFloor}, {12, kInfoTextFloor},   {10, kInfoFigureFloor}, {10, kInfoFigureFloor},
    {10, kInfoFigureFloor}, {10, kInfoFigureFloor}, {10, kInfoMarkFloor},   {10, kInfoFigureFloor},
    {10, kInfoFigureFloor}, {10, kInfoFigureFloor}, {10, kInfoFigureFloor}, {10, kInfoFigureFloor},
};

struct HistoryHeader {
  std::string title;
  std::vector<std::string> seasons;
};

// The figures after the match share one size, the tightest column's; the
// slim column 7 holds a single mark and keeps its own.
void evenFigures(std::vector<float>& sizes) {
  float size = sizes[2];
  for (std::size_t i = 2; i < sizes.size(); ++i)
    if (i != 6) size = std::min(size, sizes[i]);
  for (std::size_t i = 2; i < sizes.size(); ++i)
    if (i != 6) sizes[i] = size;
}

void drawHeader(ui::Ui& ui, ui::TableRow& row, const HistoryHeader& header) {
  const CellStyle white{12, ui::Color::white()};
  addCell(ui, *row.view, header.title, kColumns.start(2), centredTop(row.height, 14), CellStyle{14, ui::Color::white()})
      .name = "title";
  addCell(ui, *row.view, "10 Últimas", kColumns.start(4) - 5, kGroupLine, white).name = "group";
  addCell(ui, *row.view, "5 Últ. Temporadas", kColumns.start(8) + 8, kGroupLine, white, row.width).name = "group";
  const char* const signs[] = {"1", "X", "2"};
  for (int column = 4; column <= 6; ++column)
    addCell(ui, *row.view, signs[column - 4], kColumns.start(column), kLabelLine, white).name = "sign";
  for (int column = 8; column <= 12; ++column)
    addCell(ui, *row.view, header.seasons[static_cast<std::size_t>(column - 8)], kColumns.start(column), kLabelLine,
            white)
        .name = "season";
}

}  // namespace

std::shared_ptr<ui::Node> drawHistorico(const InfoContentEnv& env) {
  auto header = std::make_shared<HistoryHeader>();
  header->title = jornadaTitle(env.document);
  header->seasons = historicoSeasonLabels(env.document.fecha(), env.clockYear, env.clockMonth);
  FigureLines lines;
  lines.cells = tableCells(env.document.fieldOr("ultimas5"), kUltimas5Fields);
  for (auto& cells : lines.cells)
    for (int column = 1; column <= kUltimas5Fields; ++column)
      cells[static_cast<std::size_t>(column - 1)] = historicoCell(column, cells[static_cast<std::size_t>(column - 1)]);
  lines.sizes = columnSizes(env.ui.fonts, lines.cells, kTypes, kColumns);
  evenFigures(lines.sizes);

  ui::Ui& ui = env.ui;
  return makeFigureTable(ui, env.frame, kHeaderHeight, std::move(lines), kColumns,
                         [&ui, header](ui::TableRow& row) { drawHeader(ui, row, *header); });
}

}  // namespace mg::app
