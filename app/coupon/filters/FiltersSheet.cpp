#include "app/coupon/filters/FiltersSheet.h"

#include <algorithm>
#include <memory>

#include "app/coupon/filters/FilterSteps.h"
#include "app/coupon/model/ChanceTexts.h"
#include "app/coupon/model/Price.h"
#include "app/screens/menu/ButtonStyle.h"
#include "app/screens/menu/Palette.h"
#include "app/screens/menu/SheetCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {
namespace {

constexpr float kSideMargin = 10;
constexpr float kInner = 8;
constexpr float kTitleHeight = 32;
constexpr float kLineHeight = 28;
constexpr float kStep = 24;        // a "-" or "+" button, square
constexpr float kValueWidth = 22;
constexpr float kSwitchWidth = 34;
constexpr float kLeastNameSize = 8;
constexpr float kFigureHeight = 17;
constexpr float kButtonHeight = 30;
constexpr float kButtonWidth = 110;
constexpr ui::Color kVeilColor = ui::Color::rgb(0, 0, 0, 0.45f);
constexpr ui::Color kSeparatorColor = ui::Color::rgb(0.82f, 0.84f, 0.88f);
constexpr ui::Color kOffColor = ui::Color::rgb(0.55f, 0.57f, 0.62f);
constexpr ui::Color kRefusalColor = ui::Color::rgb(0.9f, 0.3f, 0.1f);
constexpr ButtonColors kGreyButton{ui::Color::rgb(0.6f, 0.62f, 0.66f), ui::Color::rgb(0.45f, 0.47f, 0.5f)};

ui::Text& text(ui::Ui& ui, ui::Group& parent, const std::string& value, float size, bool bold, ui::Color color,
               std::string name = {}) {
  auto& t = parent.add<ui::Text>(ui.fonts, value, ui::TextStyle{ui::Font{"default", size, bold}, color});
  t.touchEnabled = false;
  t.name = std::move(name);
  return t;
}

// What the open sheet keeps: the filters it edits and the nodes it updates.
struct SheetState {
  FiltersSheetOptions options;
  struct Line {
    ui::Button* toggle = nullptr;
    ui::Text* name = nullptr;
    ui::Text* min = nullptr;
    ui::Text* max = nullptr;
  };
  std::array<Line, bets::kConditionCount> lines{};
  ui::Text* columns = nullptr;
  ui::Text* survival = nullptr;
  ui::Text* categories = nullptr;
  ui::Text* refusal = nullptr;
  ui::Text* price = nullptr;

  void show() {
    for (bets::Condition c : bets::kConditions) {
      const bets::ConditionRange& r = options.filters[c];
      Line& line = lines[static_cast<std::size_t>(bets::conditionIndex(c))];
      line.toggle->labelNode()->setText(r.on ? "Sí" : "No");
      const ui::Color color = r.on ? ui::Color::black() : kOffColor;
      line.name->setColor(color);
      line.min->setText(r.on ? std::to_string(r.min) : "-");
      line.max->setText(r.on ? std::to_string(r.max) : "-");
      line.min->setColor(color);
      line.max->setColor(color);
    }
    const FilterFigures figures = options.figures ? options.figures(options.filters) : FilterFigures{};
    const bool ok = figures.accepted();
    refusal->visible = !ok;
    refusal->setText(figures.refusal);
    for (ui::Text* t : {columns, price, survival, categories}) t->visible = ok;
    if (!ok) return;
    columns->setText(columnsText(figures));
    price->setText("Precio: " + priceLabel(figures.price));
    survival->setText(survivalText(figures));
    categories->setText(categoriesText(figures));
  }

  void changed() {
    show();
    if (options.onChange) options.onChange(options.filters);
  }
};

}  // namespace

std::string columnsText(const FilterFigures& figures) { return "Columnas: " + thousandsText(figures.columns); }

std::string survivalText(const FilterFigures& figures) {
  return "Sobrevive la ganadora: " + percentText(figures.survival);
}

std::string categoriesText(const FilterFigures& figures) {
  std::string line;
  for (PrizeCategory category : kPrizeCategories) {
    if (category == PrizeCategory::Especial) continue;
    if (!line.empty()) line += "   ";
    line += std::string(categoryName(category)) + " " + chanceText(figures.bestCategory(category));
    if (category == PrizeCategory::Third) line += "\n";
  }
  return line + "   Especial " + chanceText(figures.especial);
}

ui::Group& FiltersSheet::open(ui::Ui& ui, ui::Group& parent, FiltersSheetOptions options) {
  const float width = ui.stage.contentWidth();
  const float height = ui.stage.contentHeight();
  auto& sheet = parent.add<ui::Group>(std::string(kFiltersSheetName));
  auto state = std::make_shared<SheetState>();
  state->options = std::move(options);

  auto& veil = sheet.add<ui::Rect>(width, height, kVeilColor);
  veil.name = std::string(kFiltersSheetName) + "Veil";
  veil.anchorX = veil.anchorY = 0;
  veil.hitTestable = true;
  veil.modal = true;
  veil.setTouchHandler([](const ui::TouchEvent&) { return true; });

  const float cardWidth = width - 2 * kSideMargin;
  // Plain references, not a structured binding: lambdas below capture the card.
  const SheetCard made = addSheetCard(sheet, std::string(kFiltersSheetName) + "Card", cardWidth, kTitleHeight);
  ui::Group& card = made.card;
  ui::Rect& background = made.background;
  auto& title = text(ui, card, std::string(kFiltersTitle), 14, true, ui::Color::white());
  title.x = cardWidth / 2;
  title.y = kTitleHeight / 2;

  // The two ends' columns from the right edge: max "+", value, "-", then min.
  const float maxPlus = cardWidth - kInner - kStep / 2;
  const float maxValue = maxPlus - kStep / 2 - kValueWidth / 2;
  const float maxMinus = maxValue - kValueWidth / 2 - kStep / 2;
  const float gap = 8;
  const float minPlus = maxMinus - kStep - gap;
  const float minValue = minPlus - kStep / 2 - kValueWidth / 2;
  const float minMinus = minValue - kValueWidth / 2 - kStep / 2;

  float y = kTitleHeight + 4;
  auto& minHead = text(ui, card, "mín.", 10, true, kDarkBlue);
  minHead.x = minValue;
  minHead.y = y + 6;
  auto& maxHead = text(ui, card, "máx.", 10, true, kDarkBlue);
  maxHead.x = maxValue;
  maxHead.y = y + 6;
  y += 14;

  std::weak_ptr<SheetState> weak = state;
  for (bets::Condition c : bets::kConditions) {
    const std::string name(bets::conditionName(c));
    SheetState::Line& line = state->lines[static_cast<std::size_t>(bets::conditionIndex(c))];
    const float centre = y + kLineHeight / 2;
    auto& rule = card.add<ui::Rect>(cardWidth - 2 * kInner, 1, kSeparatorColor);
    rule.anchorX = rule.anchorY = 0;
    rule.x = kInner;
    rule.y = y;
    rule.touchEnabled = false;

    auto toggle = filledButton("No", kSwitchWidth, kStep - 4, 11, kBlueButton, 6);
    toggle.name = name + ":on";
    toggle.onRelease = [weak, c] {
      if (auto s = weak.lock()) {
        toggleCondition(s->options.filters, c);
        s->changed();
      }
    };
    line.toggle = &card.add<ui::Button>(ui, std::move(toggle));
    line.toggle->x = kInner + kSwitchWidth / 2;
    line.toggle->y = centre;

    line.name = &text(ui, card, name, 12, true, ui::Color::black(), name);
    line.name->anchorX = 0;
    line.name->x = kInner + kSwitchWidth + 6;
    line.name->y = centre;
    // A long name shrinks to the room the steps leave it.
    ui::fitTextNode(ui.fonts, *line.name, name, 12, minMinus - kStep / 2 - 4 - line.name->x, kLeastNameSize);

    auto stepButton = [&](const char* label, FilterEnd end, int by, float x) {
      auto options = filledButton(label, kStep, kStep - 4, 13, kGreyButton, 6);
      options.name = name + (end == FilterEnd::Min ? ":min" : ":max") + label;
      options.onRelease = [weak, c, end, by] {
        if (auto s = weak.lock())
          if (stepCondition(s->options.filters, c, end, by)) s->changed();
      };
      auto& button = card.add<ui::Button>(ui, std::move(options));
      button.x = x;
      button.y = centre;
    };
    stepButton("-", FilterEnd::Min, -1, minMinus);
    line.min = &text(ui, card, "-", 12, true, ui::Color::black(), name + ":min");
    line.min->x = minValue;
    line.min->y = centre;
    stepButton("+", FilterEnd::Min, 1, minPlus);
    stepButton("-", FilterEnd::Max, -1, maxMinus);
    line.max = &text(ui, card, "-", 12, true, ui::Color::black(), name + ":max");
    line.max->x = maxValue;
    line.max->y = centre;
    stepButton("+", FilterEnd::Max, 1, maxPlus);
    y += kLineHeight;
  }
  auto& rule = card.add<ui::Rect>(cardWidth - 2 * kInner, 1, kSeparatorColor);
  rule.anchorX = rule.anchorY = 0;
  rule.x = kInner;
  rule.y = y;
  rule.touchEnabled = false;
  y += 6;

  auto figure = [&](const char* name, float size, bool bold, ui::Color color) {
    auto& t = text(ui, card, "", size, bold, color, name);
    t.anchorX = 0;
    t.anchorY = 0;
    t.x = kInner;
    t.y = y;
    return &t;
  };
  state->columns = figure("filtersColumns", 12, true, ui::Color::black());
  state->price = figure("filtersPrice", 12, true, ui::Color::black());
  state->price->anchorX = 1;
  state->price->x = cardWidth - kInner;
  state->refusal = figure("filtersRefusal", 12, true, kRefusalColor);
  y += kFigureHeight;
  state->survival = figure("filtersSurvival", 11, false, ui::Color::black());
  y += kFigureHeight;
  state->categories = figure("filtersCategories", 10, false, kDarkBlue);
  y += 2 * kFigureHeight - 2;

  auto close = filledButton("Cerrar", kButtonWidth, kButtonHeight, 14, kBlueButton);
  std::weak_ptr<ui::Node> weakSheet = sheet.weak();
  // The sheet's state lives as long as the close button, which goes with it.
  close.onRelease = [weakSheet, state] {
    auto onClose = state->options.onClose;
    if (auto open = weakSheet.lock()) open->removeSelf();
    if (onClose) onClose();
  };
  auto& button = card.add<ui::Button>(ui, std::move(close));
  button.x = cardWidth / 2;
  button.y = y + kButtonHeight / 2;
  y += kButtonHeight + 10;

  background.setSize(cardWidth, y);
  card.x = kSideMargin;
  card.y = std::max(0.0f, (height - y) / 2);
  state->show();
  return sheet;
}

}  // namespace mg::app
