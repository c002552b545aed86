#include "app/scrutiny/PrizeBand.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/screens/menu/ButtonStyle.h"
#include "app/screens/menu/FigureSheet.h"
#include "app/screens/menu/Palette.h"
#include "app/scrutiny/model/PrizeTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Group.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kTitleHeight = 18;
constexpr float kPlenoHeight = 16;
constexpr float kRowHeight = 17;
constexpr float kButtonHeight = 26;
constexpr ui::Color kBandBackground = ui::Color::rgb(0.95f, 0.96f, 0.98f);
constexpr ui::Color kSeparatorColor = ui::Color::rgb(0.82f, 0.84f, 0.88f);
constexpr ui::Color kWinnerColor = ui::Color::rgb(0.0f, 0.55f, 0.1f);
constexpr ui::Color kUnknownColor = ui::Color::rgb(0.45f, 0.47f, 0.52f);
constexpr float kPadding = 4;
constexpr float kNameGap = 4;

ui::Text& addText(ui::Ui& ui, ui::Group& group, const std::string& text, float size, bool bold, ui::Color color) {
  auto& node = group.add<ui::Text>(ui.fonts, text, ui::TextStyle{ui::Font{"default", size, bold}, color});
  node.touchEnabled = false;
  return node;
}

}  // namespace

float PrizeBand::bandHeight() {
  return kTitleHeight + kPlenoHeight + kRowHeight * static_cast<float>(kPrizeCategoryCount) + kPadding;
}

// The band's group is made at once, empty, so that it keeps its place
// among the screen's layers: under the slide panel that the screen adds after it.
PrizeBand::PrizeBand(ui::Ui& ui, ui::Group& view, BandArea area)
    : ui_(ui), view_(view), area_(area), group_(&view.add<ui::Group>("prizeBand")) {
  inlineBand_ = area.bottom - area.top >= bandHeight();
  group_->x = area.left;
  group_->y = area.top;
}

void PrizeBand::clear() {
  shown_.reset();
  group_->removeAllChildren();
}

void PrizeBand::show(const DecidedPrizes& prizes) {
  clear();
  shown_ = prizes;
  build(prizes);
}

void PrizeBand::build(const DecidedPrizes& prizes) {
  ui::Group& group = *group_;
  const PrizeTally& tally = prizes.tally;

  // A provisional title takes more than one line; the rows move down by as
  // much, and a band that no longer fits its area gives way to the button.
  std::shared_ptr<ui::Text> provisional;
  float extra = 0;
  if (prizes.provisional()) {
    provisional = std::make_shared<ui::Text>(
        ui_.fonts, provisionalPrizesText(prizes.openRows),
        ui::TextStyle{ui::Font{"default", 9, true}, kDarkBlue, ui::TextAlign::Left, area_.width - 2 * kPadding});
    extra = std::max(0.0f, provisional->height() + 4 - kTitleHeight);
  }
  const bool fits = inlineBand_ && area_.bottom - area_.top >= bandHeight() + extra;

  if (!fits) {
    auto options = filledButton(std::string(kPrizeSheetButton), area_.width, kButtonHeight, 11, kBlueButton);
    options.onRelease = [this] { openSheet(); };
    auto& button = group.add<ui::Button>(ui_, std::move(options));
    button.x = area_.width / 2;
    button.y = kButtonHeight / 2;
    return;
  }

  auto& background = group.add<ui::Rect>(area_.width, bandHeight() + extra, kBandBackground);
  background.anchorX = background.anchorY = 0;
  background.touchEnabled = false;

  if (provisional) group.insert(provisional);
  ui::Text& title =
      provisional ? *provisional : addText(ui_, group, std::string(kPrizeBandTitle), 12, true, kDarkBlue);
  title.name = "prizeTitle";
  title.touchEnabled = false;
  title.anchorX = 0;
  title.x = kPadding;
  if (provisional) {
    title.anchorY = 0;
    title.y = 2;
  } else {
    title.y = kTitleHeight / 2 + 1;
  }

  if (!prizes.anyResult()) {
    auto& note = addText(ui_, group, std::string(kNoResultsYet), 10, false, kUnknownColor);
    note.name = "prizeNote";
    note.setWrapWidth(area_.width - 2 * kPadding);
    note.anchorX = note.anchorY = 0;
    note.x = kPadding;
    note.y = kTitleHeight + 2;
    // Only as tall as what it says.
    background.setSize(area_.width, note.y + note.height() + kPadding);
    return;
  }

  auto& pleno = addText(ui_, group, "", 9, false, tally.pleno ? kDarkBlue : kUnknownColor);
  pleno.name = "prizePleno";
  pleno.anchorX = 0;
  pleno.x = kPadding;
  pleno.y = kTitleHeight + extra + kPlenoHeight / 2;
  // "Pleno al 15: sin resultado" is wider than a narrow band.
  ui::fitTextNode(ui_.fonts, pleno, plenoLineText(tally), 9, area_.width - 2 * kPadding, 6);

  float y = kTitleHeight + extra + kPlenoHeight;
  for (PrizeCategory category : kPrizeCategories) {
    auto& line = group.add<ui::Rect>(area_.width, 1, kSeparatorColor);
    line.anchorX = line.anchorY = 0;
    line.y = y;
    line.touchEnabled = false;

    auto& name = addText(ui_, group, std::string(categoryName(category)), 11, false, ui::Color::black());
    name.anchorX = 0;
    name.x = kPadding;
    name.y = y + kRowHeight / 2;

    const bool unknown = category == PrizeCategory::Especial && !tally.especialKnown();
    const bool won = !unknown && tally.count(category) > 0;
    auto& count = addText(ui_, group, "", unknown ? 9 : 11, true,
                          unknown ? kUnknownColor : won ? kWinnerColor : ui::Color::black());
    count.name = "prize" + std::to_string(categoryIndex(category));
    count.anchorX = 1;
    count.x = area_.width - kPadding;
    count.y = y + kRowHeight / 2;
    // The count keeps to the room right of the category's name ("Especial sin pleno").
    ui::fitTextNode(ui_.fonts, count, prizeCountText(tally, category), unknown ? 9 : 11,
                    area_.width - 2 * kPadding - name.width() - kNameGap, 6);
    y += kRowHeight;
  }
}

void PrizeBand::openSheet() {
  if (!shown_) return;
  const PrizeTally& tally = shown_->tally;
  FigureSheetOptions options;
  options.name = "prizeSheet";
  options.title = std::string(kPrizeSheetTitle);
  options.columnShares = {0.6f, 0.4f};
  if (!shown_->anyResult()) {
    options.note = std::string(kNoResultsYet);
    FigureSheet::open(ui_, view_, std::move(options));
    return;
  }
  for (PrizeCategory category : kPrizeCategories)
    options.rows.push_back({std::string(categoryName(category)), prizeCountText(tally, category)});
  options.note = plenoLineText(tally);
  if (shown_->provisional()) options.note = provisionalPrizesText(shown_->openRows) + "\n" + options.note;
  FigureSheet::open(ui_, view_, std::move(options));
}

}  // namespace mg::app
