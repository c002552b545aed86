#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/info/InfoContent.h"
#include "app/info/InfoLayout.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/PreviousJornadaTab.h"
#include "platform/ui/Group.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kHeaderHeight = 40;
constexpr const char* kTitle = "  Resultados Jornada Anterior";
// The results block's widths 50, 80, 80 and 68, each scaled by 1.3.
const ColumnLayout kResultColumns({65, 104, 104, 88.4f});
constexpr int kFirstResultRow = 2, kLastResultRow = 16;
constexpr int kFirstPairRow = 17, kLastPairRow = 23;
constexpr int kWidePairRow = 24;
constexpr int kFirstNextRow = 26;
constexpr float kPairLabelBox = 180, kPairValueLeft = 185, kPairValueWidth = 130;
constexpr float kWideLabelLeft = 15, kWideLabelWidth = 310, kWideValueLeft = 90, kWideValueWidth = 280;
constexpr float kWideValueGap = 4;
// A team name stops this far before the next column, so that it never runs
// into the away team or the result ("DeportivoFuentelar2").
constexpr float kTeamGap = 6;

float teamRoom(int column) { return kResultColumns.room(column) - kTeamGap; }

struct PreviousRows {
  std::string ultima;
  std::string ultimaEs;
  std::optional<std::string> proxima;  // the next-jornada block, when shown
  float teamSize = 12;                 // both team columns of the results
};

void drawResult(ui::Ui& ui, ui::Group& view, const UltimaRow& r, float top, float teamSize) {
  if (r.blank) return;
  auto cell = [&](std::string text, int column, ui::TextAlign align, const char* name) {
    const bool team = column == 2 || column == 3;
    const float size = team ? teamSize : 12;
    addBoxedCell(ui, view, std::move(text), kResultColumns.start(column), team ? teamRoom(column) : kResultColumns.room(column),
                 top + (12 - size) * 0.6f, CellStyle{size, ui::Color::black(), 0, align})
        .name = name;
  };
  cell(r.number, 1, ui::TextAlign::Right, "number");
  cell(r.home, 2, ui::TextAlign::Left, "home");
  cell(r.away, 3, ui::TextAlign::Left, "away");
  cell(r.result, 4, ui::TextAlign::Left, "result");
}

void drawPair(ui::Ui& ui, ui::Group& view, const PairRow& r, float top) {
  if (r.blank) return;
  addCell(ui, view, r.label + "  ", 0, top, CellStyle{12, ui::Color::black(), kPairLabelBox, ui::TextAlign::Right})
      .name = "label";
  addCell(ui, view, r.value, kPairValueLeft, top, CellStyle{12, ui::Color::black(), kPairValueWidth}).name = "value";
}

void drawWide(ui::Ui& ui, ui::Group& view, const PairRow& r, float top, float rowWidth) {
  if (r.blank) return;
  const std::string label = r.label + "  ";
  addCell(ui, view, label, kWideLabelLeft, top, CellStyle{12, ui::Color::black(), kWideLabelWidth}).name = "label";
  // A long title ("PRÓXIMA JORNADA 18") would run under its date; the date
  // then follows the title instead of starting at its usual place.
  const float labelWidth = ui.fonts.textWidth(label, ui::Font{"default", 12, false});
  const float valueLeft = std::max(kWideValueLeft, kWideLabelLeft + labelWidth + kWideValueGap);
  const float valueWidth = std::max(1.0f, std::min(kWideValueWidth, rowWidth - valueLeft));
  addCell(ui, view, r.value, valueLeft, top, CellStyle{12, ui::Color::black(), valueWidth}).name = "value";
}

}  // namespace

std::shared_ptr<ui::Node> drawAnterior(const InfoContentEnv& env) {
  auto rows = std::make_shared<PreviousRows>();
  rows->ultima = env.document.fieldOr("ultima");
  rows->ultimaEs = env.document.fieldOr("ultimaEs");
  // A document without the field has no next jornada to show either.
  if (auto proxima = env.document.field("proxima"); proxima && hasNextJornada(*proxima)) rows->proxima = *proxima;

  std::vector<std::string> teams;
  for (int k = 1; k <= kUltimaRows; ++k) {
    const UltimaRow r = ultimaRow(rows->ultima, k);
    teams.push_back(r.home);
    teams.push_back(r.away);
  }
  rows->teamSize = commonSize(env.ui.fonts, teams, ui::Font{"default", 12, false}, teamRoom(2), kInfoTextFloor);

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows](ui::TableRow& row) {
    ui::Group& view = *row.view;
    if (row.isCategory) {
      addCell(ui, view, kTitle, 0, centredTop(row.height, 14), CellStyle{14, ui::Color::white()}).name = "title";
      return;
    }
    const int r = row.index;
    const float top = centredTop(row.height, 12);
    if (r >= kFirstResultRow && r <= kLastResultRow) return drawResult(ui, view, ultimaRow(rows->ultima, r - 1), top, rows->teamSize);
    if (r >= kFirstPairRow && r <= kLastPairRow)
      return drawPair(ui, view, ultimaEsRow(rows->ultimaEs, r - kFirstPairRow + 1), top);
    if (r == kWidePairRow) return drawWide(ui, view, ultimaEsRow(rows->ultimaEs, kUltimaEsRows), top, row.width);
    if (r >= kFirstNextRow && rows->proxima)
      return drawWide(ui, view, proximaRow(*rows->proxima, r - kFirstNextRow + 1), top, row.width);
  });
  addHeaderRow(*table, kHeaderHeight);
  for (int i = 0; i < kUltimaRows + kUltimaEsRows; ++i) addDataRow(*table);
  if (rows->proxima)
    for (int i = 0; i < 1 + kProximaRows; ++i) addDataRow(*table);
  return table;
}

}  // namespace mg::app
