#include "app/screens/menu/SheetCard.h"

#include "app/screens/menu/Palette.h"

namespace mg::app {

namespace {

constexpr float kCornerRadius = 10;
constexpr ui::Color kCardColor = ui::Color::rgb(0.95f, 0.96f, 0.98f);

ui::Rect& flatRect(ui::Group& card, float width, float height, ui::Color color) {
  auto& rect = card.add<ui::Rect>(width, height, color);
  rect.anchorX = rect.anchorY = 0;
  rect.touchEnabled = false;
  return rect;
}

}  // namespace

SheetCard addSheetCard(ui::Group& sheet, const std::string& name, float width, float titleHeight) {
  auto& card = sheet.add<ui::Group>(name);
  auto& background = flatRect(card, width, 0, kCardColor);
  background.cornerRadius = kCornerRadius;
  flatRect(card, width, titleHeight, kNavy).cornerRadius = kCornerRadius;
  flatRect(card, width, titleHeight / 2, kNavy).y = titleHeight / 2;
  return {card, background};
}

}  // namespace mg::app
