#include <string>
#include <vector>

#include "app/info/InfoContent.h"
#include "app/info/InfoLayout.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/StandingsTab.h"
#include "platform/ui/Group.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kHeaderHeight = 70;
constexpr float kSequenceRowHeight = 40;
constexpr float kLabelGap = 12;
constexpr float kTopLine = 4;
constexpr float kMiddleLine = 25;
constexpr float kBottomLine = 50;
constexpr float kLetterSize = 11;
constexpr float kSecondLineOffset = 14;

const ColumnLayout kGeneralColumns({16, 80, 25, 28, 30, 32, 32, 35, 35, 30});
const ColumnLayout kLocalAwayColumns({16, 90, 25, 40, 16, 90, 25});
constexpr float kSequenceNameWidth = 82, kSequenceLetterWidth = 12;
constexpr float kSequence2NameWidth = 81, kSequence2LetterWidth = 11;

// The name cell of sequence row k: the row number, a space and the club's
// shortened name, spaces kept.
std::string sequenceName(StandingsView view, int k, const std::string& entry) {
  return std::to_string(k) + " " + shortenSequenceName(view, fieldAt(entryFields(entry), 1));
}

enum class Division { Primera, Segunda };
enum class Kind { General, LocalAway, Sequences };

Division divisionOf(StandingsView v) {
  return v == StandingsView::Primera || v == StandingsView::LPrimera || v == StandingsView::Secuencias
             ? Division::Primera
             : Division::Segunda;
}

Kind kindOf(StandingsView v) {
  if (v == StandingsView::Primera || v == StandingsView::Segunda) return Kind::General;
  if (v == StandingsView::LPrimera || v == StandingsView::LSegunda) return Kind::LocalAway;
  return Kind::Sequences;
}

StandingsView viewOf(Division d, Kind k) {
  const bool first = d == Division::Primera;
  switch (k) {
    case Kind::General: return first ? StandingsView::Primera : StandingsView::Segunda;
    case Kind::LocalAway: return first ? StandingsView::LPrimera : StandingsView::LSegunda;
    case Kind::Sequences: return first ? StandingsView::Secuencias : StandingsView::Secuencias2;
  }
  return StandingsView::Primera;
}

const char* fieldOf(StandingsView v) {
  switch (v) {
    case StandingsView::Primera: return "general1";
    case StandingsView::Segunda: return "general2";
    case StandingsView::LPrimera: return "general1L";
    case StandingsView::LSegunda: return "general2L";
    case StandingsView::Secuencias: return "secuencia";
    case StandingsView::Secuencias2: return "secuencia2";
  }
  return "general1";
}

const std::vector<ColumnType> kGeneralTypes = {
    {13, kInfoFigureFloor}, {13, kInfoTextFloor},   {14, kInfoFigureFloor}, {10, kInfoFigureFloor},
    {10, kInfoFigureFloor}, {10, kInfoFigureFloor}, {10, kInfoFigureFloor}, {10, kInfoFigureFloor},
    {10, kInfoFigureFloor}, {10, kInfoFigureFloor},
};
const std::vector<ColumnType> kSideTypes = {{13, kInfoFigureFloor}, {13, kInfoTextFloor}, {14, kInfoFigureFloor}};

struct StandingsRows {
  StandingsView view = StandingsView::Primera;
  std::vector<std::string> entries;
  std::function<void(StandingsView)> showStandings;
  std::vector<float> sizes;  // per column of the view's data rows
};

// One size per column over every row of the view, so that a long club name
// does not get a type of its own.
std::vector<float> sizesOf(const ui::FontMetrics& metrics, const StandingsRows& rows) {
  std::vector<std::vector<std::string>> shown;
  switch (rows.view) {
    case StandingsView::Primera:
    case StandingsView::Segunda:
      for (const auto& entry : rows.entries) {
        const auto fields = entryFields(entry);
        std::vector<std::string> cells;
        for (int column = 1; column <= kGeneralFields; ++column)
          cells.push_back(generalCell(rows.view, column, fieldAt(fields, column)));
        shown.push_back(std::move(cells));
      }
      return columnSizes(metrics, shown, kGeneralTypes, kGeneralColumns);
    case StandingsView::LPrimera:
    case StandingsView::LSegunda:
      // Both sides share the sizes: their columns are alike.
      for (const auto& entry : rows.entries) {
        const auto fields = entryFields(entry);
        std::vector<std::string> cells;
        for (int field = 1; field <= kGeneralLocalAwayMinFields; ++field)
          cells.push_back(localAwayCell(field, fieldAt(fields, field)));
        shown.push_back(std::move(cells));
      }
      return columnSizes(metrics, shown, kSideTypes, kLocalAwayColumns);
    case StandingsView::Secuencias:
    case StandingsView::Secuencias2: {
      const float room = (rows.view == StandingsView::Secuencias ? kSequenceNameWidth : kSequence2NameWidth) - 2 -
                         kInfoCellGap;
      std::vector<std::string> names;
      for (std::size_t k = 0; k < rows.entries.size(); ++k)
        names.push_back(sequenceName(rows.view, static_cast<int>(k) + 1, rows.entries[k]));
      return {commonSize(metrics, names, ui::Font{kInfoNarrowFace, kLetterSize, false}, room, kInfoTextFloor)};
    }
  }
  return {};
}

// One label of the header's first two lines: red and inert for the view's
// own division and kind, white and leading to `target` otherwise.
float addSwitch(ui::Ui& ui, ui::Group& row, const char* text, float x, float y, bool own, StandingsView target,
                const std::function<void(StandingsView)>& show) {
  auto& label = addCell(ui, row, text, x, y, CellStyle{13, own ? kInfoRed : ui::Color::white()});
  label.name = text;
  if (!own) {
    label.setTouchHandler([show, target](const ui::TouchEvent& e) {
      if (e.phase == ui::TouchPhase::Ended && show) show(target);
      return true;
    });
  }
  return x + label.width() + kLabelGap;
}

void addCaption(ui::Ui& ui, ui::Group& row, const char* text, float x) {
  addCell(ui, row, text, x, kBottomLine, CellStyle{12, kInfoCaptionGrey}).name = "caption";
}

void drawHeader(ui::Ui& ui, ui::TableRow& row, const StandingsRows& rows) {
  ui::Group& view = *row.view;
  const Division division = divisionOf(rows.view);
  const Kind kind = kindOf(rows.view);
  auto& caption = addCell(ui, view, "CLASIFICACIÓN:", 4, kTopLine + 1, CellStyle{12, kInfoCaptionGrey});
  float x = caption.x + caption.width() + kLabelGap;
  // Either division's label leads to its overall table, whatever the kind.
  x = addSwitch(ui, view, "Primera", x, kTopLine, division == Division::Primera, StandingsView::Primera,
                rows.showStandings);
  addSwitch(ui, view, "Segunda", x, kTopLine, division == Division::Segunda, StandingsView::Segunda,
            rows.showStandings);
  x = 4;
  x = addSwitch(ui, view, "GENERAL", x, kMiddleLine, kind == Kind::General, viewOf(division, Kind::General),
                rows.showStandings);
  x = addSwitch(ui, view, "LOCAL/VISITANTE", x, kMiddleLine, kind == Kind::LocalAway,
                viewOf(division, Kind::LocalAway), rows.showStandings);
  addSwitch(ui, view, "SECUENCIAS", x, kMiddleLine, kind == Kind::Sequences, viewOf(division, Kind::Sequences),
            rows.showStandings);

  switch (kind) {
    case Kind::General: {
      const char* const labels[] = {"P", "J", "G", "E", "P", "GF", "GC"};  // columns 3 to 9
      for (int column = 3; column <= 9; ++column) addCaption(ui, view, labels[column - 3], kGeneralColumns.start(column));
      break;
    }
    case Kind::LocalAway:
      addCaption(ui, view, "LOCAL", kLocalAwayColumns.start(2));
      addCaption(ui, view, "P", kLocalAwayColumns.start(3));
      addCaption(ui, view, "VISITANTE", kLocalAwayColumns.start(6));
      addCaption(ui, view, "P", kLocalAwayColumns.start(7));
      break;
    case Kind::Sequences:
      addCaption(ui, view, "Equipo", 2);
      addCaption(ui, view, "Secuencia",
                 rows.view == StandingsView::Secuencias ? kSequenceNameWidth : kSequence2NameWidth);
      break;
  }
}

void drawGeneral(ui::Ui& ui, ui::TableRow& row, const StandingsRows& rows, const std::string& entry) {
  const auto fields = entryFields(entry);
  for (int column = 1; column <= kGeneralFields; ++column) {
    const float size = rows.sizes[static_cast<std::size_t>(column - 1)];
    const CellStyle style{size, ui::Color::black(), 0, ui::TextAlign::Left, false, kInfoNarrowFace};
    std::string text = generalCell(rows.view, column, fieldAt(fields, column));
    // The columns add up to more than the screen: the last ones keep their
    // figures whole by moving left at the edge rather than being cut.
    if (column >= 3 && kGeneralColumns.start(column) + kGeneralColumns.room(column) > row.width)
      addCell(ui, *row.view, std::move(text), kGeneralColumns.start(column), centredTop(row.height, size), style,
              row.width)
          .name = "c" + std::to_string(column);
    else
      addBoxedCell(ui, *row.view, std::move(text), kGeneralColumns.start(column), kGeneralColumns.room(column),
                   centredTop(row.height, size), style)
          .name = "c" + std::to_string(column);
  }
}

void drawSide(ui::Ui& ui, ui::TableRow& row, const StandingsRows& rows, const std::string& entry, int firstColumn) {
  const auto fields = entryFields(entry);
  for (int field = 1; field <= kGeneralLocalAwayMinFields; ++field) {
    const int column = firstColumn + field - 1;
    const float size = rows.sizes[static_cast<std::size_t>(field - 1)];
    addBoxedCell(ui, *row.view, localAwayCell(field, fieldAt(fields, field)), kLocalAwayColumns.start(column),
                 kLocalAwayColumns.room(column), centredTop(row.height, size),
                 CellStyle{size, ui::Color::black(), 0, ui::TextAlign::Left, false, kInfoNarrowFace})
        .name = "c" + std::to_string(column);
  }
}

ui::Color letterColor(char letter) {
  switch (letter) {
    case 'G': return kInfoGreen;
    case 'P': return kInfoRed;
    case 'E': return kInfoOrange;
    default: return ui::Color::black();
  }
}

void drawSequence(ui::Ui& ui, ui::TableRow& row, const StandingsRows& rows, const std::string& entry) {
  const bool first = rows.view == StandingsView::Secuencias;
  const float nameWidth = first ? kSequenceNameWidth : kSequence2NameWidth;
  const float letterWidth = first ? kSequenceLetterWidth : kSequence2LetterWidth;
  const float top = 5;
  const float nameSize = rows.sizes.empty() ? kLetterSize : rows.sizes.front();
  addBoxedCell(ui, *row.view, sequenceName(rows.view, row.index - 1, entry), 2, nameWidth - 2 - kInfoCellGap,
               top + (kLetterSize - nameSize) * 0.6f,
               CellStyle{nameSize, ui::Color::black(), 0, ui::TextAlign::Left, false, kInfoNarrowFace})
      .name = "team";
  int n = 0;
  for (const SequenceLetter& s : sequenceLetters(rows.view, entry)) {
    const float x = nameWidth + static_cast<float>(s.column - 2) * letterWidth;
    auto& letter = addBoxedCell(ui, *row.view, std::string(1, s.letter), x, letterWidth - 1,
                                top + (s.secondLine ? kSecondLineOffset : 0),
                                CellStyle{kLetterSize, letterColor(s.letter), 0, ui::TextAlign::Left, false,
                                          kInfoNarrowFace});
    letter.name = "letter" + std::to_string(++n);
    ui::Ui* u = &ui;
    const std::string result = s.result;
    letter.setTouchHandler([u, result](const ui::TouchEvent& e) {
      if (e.phase == ui::TouchPhase::Began) u->alerts.show("Resultado", result, {kInfoOk});
      return true;
    });
  }
}

}  // namespace

std::shared_ptr<ui::Node> drawClasificacion(const InfoContentEnv& env, StandingsView view) {
  auto rows = std::make_shared<StandingsRows>();
  rows->view = view;
  rows->entries = infoEntries(env.document.fieldOr(fieldOf(view)));
  rows->showStandings = env.showStandings;
  rows->sizes = sizesOf(env.ui.fonts, *rows);
  const Kind kind = kindOf(view);
  const int half = localAwayRows(view);

  ui::Ui& ui = env.ui;
  auto table = makeInfoTable(ui, env.frame, [&ui, rows, kind, half](ui::TableRow& row) {
    if (row.isCategory) return drawHeader(ui, row, *rows);
    const int k = row.index - 1;
    auto entry = [&rows](int i) -> std::string {
      return i >= 1 && i <= static_cast<int>(rows->entries.size()) ? rows->entries[static_cast<std::size_t>(i - 1)]
                                                                   : std::string();
    };
    switch (kind) {
      case Kind::General: return drawGeneral(ui, row, *rows, entry(k));
      case Kind::LocalAway:
        // An entry that the field lacks leaves its side of the row empty.
        if (k <= static_cast<int>(rows->entries.size())) drawSide(ui, row, *rows, entry(k), 1);
        if (k + half <= static_cast<int>(rows->entries.size())) drawSide(ui, row, *rows, entry(k + half), 5);
        return;
      case Kind::Sequences: return drawSequence(ui, row, *rows, entry(k));
    }
  });
  addHeaderRow(*table, kHeaderHeight);
  if (kind == Kind::LocalAway) {
    for (int i = 0; i < half; ++i) addDataRow(*table);
  } else {
    const float height = kind == Kind::Sequences ? kSequenceRowHeight : kInfoDataRowHeight;
    for (std::size_t i = 0; i < rows->entries.size(); ++i) addDataRow(*table, height);
  }
  return table;
}

}  // namespace mg::app
