#include <string>
#include <vector>

#include "app/info/InfoContent.h"
#include "app/info/InfoLayout.h"
#include "app/info/model/TabLayout.h"
#include "documents/tabs/AnalysisTab.h"
#include "documents/tabs/InfoList.h"
#include "platform/ui/Group.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kHeaderHeight = 50;
constexpr float kTitleSize = 15;
const ColumnLayout kColumns({18, 73, 73, 40, 40, 26, 26});

struct AnalysisRows {
  std::vector<std::vector<std::string>> rankings;    // los5mas, first three fields
  std::vector<std::vector<std::string>> conditions;  // los5cond, three fields
  float homeSize = 12, awaySize = 12;                // one size for each name column
};

std::string cellOf(const std::vector<std::vector<std::string>>& list, int entry, int field) {
  if (entry < 1 || entry > static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(entry - 1)][static_cast<std::size_t>(field - 1)];
}

void drawRow(ui::Ui& ui, ui::TableRow& row, const AnalysisRows& rows) {
  const AnalysisRow plan = analysisRow(row.index);
  ui::Group& view = *row.view;
  if (plan.header) {
    const CellStyle title{kTitleSize, ui::Color::white()};
    addCell(ui, view, plan.title, kColumns.start(1) + 4, centredTop(row.height, kTitleSize), title).name = "title";
    addCell(ui, view, "Condiciones", kColumns.start(5) + 4, centredTop(row.height, kTitleSize), title).name =
        "conditionsTitle";
    return;
  }
  const float top = centredTop(row.height, 12);
  const CellStyle black{12};
  const int e = plan.rankingEntry;
  if (e >= 1 && e <= static_cast<int>(rows.rankings.size())) {
    addCell(ui, view, los5masNumber(cellOf(rows.rankings, e, 1)), kColumns.start(1), top, black).name = "c1";
    // Long names would run into the next column; they keep to their room.
    const CellStyle home{rows.homeSize, ui::Color::black(), 0, ui::TextAlign::Left, false, kInfoNarrowFace};
    addBoxedCell(ui, view, los5masText(cellOf(rows.rankings, e, 2)), kColumns.start(2), kColumns.room(2),
                 centredTop(row.height, rows.homeSize), home)
        .name = "c2";
    const CellStyle away{rows.awaySize, ui::Color::black(), 0, ui::TextAlign::Left, false, kInfoNarrowFace};
    addBoxedCell(ui, view, los5masText(cellOf(rows.rankings, e, 3)), kColumns.start(3),
                 kColumns.span(3, 4) - kInfoCellGap, centredTop(row.height, rows.awaySize), away)
        .name = "c3";
  }
  if (plan.headings) {
    // A size smaller than the figures': at 12 "Mín." fills its column and
    // runs into "Máx.".
    const CellStyle heading{11};
    addCell(ui, view, "Mín.", kColumns.start(6), centredTop(row.height, 11), heading).name = "c6";
    addCell(ui, view, "Máx.", kColumns.start(7), centredTop(row.height, 11), heading, row.width).name = "c7";
  } else if (plan.conditionEntry > 0) {
    for (int field = 1; field <= kLos5condFields; ++field)
      addCell(ui, view, conditionText(cellOf(rows.conditions, plan.conditionEntry, field)),
              kColumns.start(field + 4), top, black, row.width)
          .name = "c" + std::to_string(field + 4);
  }
}

}  // namespace

std::shared_ptr<ui::Node> drawAnalisis(const InfoContentEnv& env) {
  const std::string los5mas = env.document.fieldOr("los5mas");
  if (hasNoEntries(los5mas)) return makeEmptyState(env.ui, env.frame);

  auto rows = std::make_shared<AnalysisRows>();
  rows->rankings = tableCells(los5mas, kLos5masMinFields);
  rows->conditions = tableCells(env.document.fieldOr("los5cond"), kLos5condFields);
  std::vector<std::string> homes, aways;
  for (const auto& r : rows->rankings) {
    homes.push_back(los5masText(r[1]));
    aways.push_back(los5masText(r[2]));
  }
  const ui::Font names{kInfoNarrowFace, 12, false};
  rows->homeSize = commonSize(env.ui.fonts, homes, names, kColumns.room(2), kInfoTextFloor);
  rows->awaySize = commonSize(env.ui.fonts, aways, names, kColumns.span(3, 4) - kInfoCellGap, kInfoTextFloor);

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows](ui::TableRow& row) { drawRow(ui, row, *rows); });
  const int count = analysisRowCount(los5mas);
  for (int r = 1; r <= count; ++r) {
    if (analysisRow(r).header)
      addHeaderRow(*table, kHeaderHeight);
    else
      addDataRow(*table);
  }
  return table;
}

}  // namespace mg::app
