#include "app/screens/menu/FigureSheet.h"

#include "app/screens/menu/SheetCard.h"

#include <algorithm>

#include "app/screens/menu/ButtonStyle.h"
#include "app/screens/menu/Palette.h"
#include "app/screens/menu/SheetCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kSideMargin = 10;
constexpr float kInnerMargin = 8;
constexpr float kTitleHeight = 34;
constexpr float kHeaderHeight = 24;
constexpr float kRowHeight = 26;
constexpr float kNoteGap = 8;
constexpr float kButtonHeight = 32;
constexpr float kButtonWidth = 110;
constexpr float kBottomMargin = 12;
constexpr ui::Color kVeilColor = ui::Color::rgb(0, 0, 0, 0.45f);
constexpr ui::Color kHeaderColor = kDarkBlue;
constexpr ui::Color kSeparatorColor = ui::Color::rgb(0.82f, 0.84f, 0.88f);
constexpr ui::Color kNoteColor = ui::Color::rgb(0.3f, 0.33f, 0.4f);

ui::Text& cellText(ui::Ui& ui, ui::Group& parent, const std::string& text, bool bold, ui::Color color,
                   float size) {
  auto& cell = parent.add<ui::Text>(ui.fonts, text, ui::TextStyle{ui::Font{"default", size, bold}, color});
  cell.touchEnabled = false;
  return cell;
}

// Places the cells of one line of the table: the first from the left edge of
// its column, the others against the right edge of theirs.
void placeRow(ui::Ui& ui, ui::Group& card, const std::vector<std::string>& cells, const std::vector<float>& shares,
              float tableWidth, float centreY, bool bold, ui::Color color, float size) {
  float left = kInnerMargin;
  for (std::size_t c = 0; c < cells.size() && c < shares.size(); ++c) {
    const float width = shares[c] * tableWidth;
    auto& cell = cellText(ui, card, cells[c], bold || c == 0, color, size);
    cell.anchorX = c == 0 ? 0 : 1;
    cell.x = c == 0 ? left : left + width;
    cell.y = centreY;
    left += width;
  }
}

}  // namespace

ui::Group& FigureSheet::open(ui::Ui& ui, ui::Group& parent, FigureSheetOptions options) {
  const float width = ui.stage.contentWidth();
  const float height = ui.stage.contentHeight();
  auto& sheet = parent.add<ui::Group>(options.name);

  auto& veil = sheet.add<ui::Rect>(width, height, kVeilColor);
  veil.name = options.name + "Veil";
  veil.anchorX = veil.anchorY = 0;
  veil.hitTestable = true;
  veil.modal = true;
  veil.setTouchHandler([](const ui::TouchEvent&) { return true; });

  const float cardWidth = width - 2 * kSideMargin;
  const float tableWidth = cardWidth - 2 * kInnerMargin;
  // Plain references, not a structured binding: lambdas below capture the card.
  const SheetCard made = addSheetCard(sheet, options.name + "Card", cardWidth, kTitleHeight);
  ui::Group& card = made.card;
  ui::Rect& background = made.background;
  auto& title = cellText(ui, card, options.title, true, ui::Color::white(), 14);
  title.x = cardWidth / 2;
  title.y = kTitleHeight / 2;

  float y = kTitleHeight;
  if (!options.header.empty()) {
    placeRow(ui, card, options.header, options.columnShares, tableWidth, y + kHeaderHeight / 2, true, kHeaderColor,
             11);
    y += kHeaderHeight;
  }
  for (const auto& row : options.rows) {
    auto& line = card.add<ui::Rect>(tableWidth, 1, kSeparatorColor);
    line.anchorX = line.anchorY = 0;
    line.x = kInnerMargin;
    line.y = y;
    line.touchEnabled = false;
    placeRow(ui, card, row, options.columnShares, tableWidth, y + kRowHeight / 2, false, ui::Color::black(), 12);
    y += kRowHeight;
  }
  if (!options.note.empty()) {
    y += kNoteGap;
    auto& note = card.add<ui::Text>(ui.fonts, options.note,
                                    ui::TextStyle{ui::Font{"default", 10, false}, kNoteColor, ui::TextAlign::Left,
                                                  tableWidth});
    note.name = options.name + "Note";
    note.anchorX = note.anchorY = 0;
    note.x = kInnerMargin;
    note.y = y;
    note.touchEnabled = false;
    y += note.height();
  }
  y += kNoteGap;

  auto close = filledButton(std::string(kSheetCloseButton), kButtonWidth, kButtonHeight, 14, kBlueButton);
  std::weak_ptr<ui::Node> weakSheet = sheet.weak();
  std::function<void()> closeSheet = [weakSheet, onClose = std::move(options.onClose)] {
    if (auto open = weakSheet.lock()) open->removeSelf();
    if (onClose) onClose();
  };
  close.onRelease = closeSheet;
  // The back key closes it as "Cerrar" does, as it closes an alert.
  sheet.onBackKey = closeSheet;
  auto& button = card.add<ui::Button>(ui, std::move(close));
  button.x = cardWidth / 2;
  button.y = y + kButtonHeight / 2;
  y += kButtonHeight + kBottomMargin;

  background.setSize(cardWidth, y);
  card.x = kSideMargin;
  card.y = std::max(0.0f, (height - y) / 2);
  return sheet;
}

}  // namespace mg::app
