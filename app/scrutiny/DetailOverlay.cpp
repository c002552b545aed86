#include "app/scrutiny/DetailOverlay.h"

#include <algorithm>
#include <string>

#include "app/core/HexColor.h"
#include "app/screens/menu/Palette.h"
#include "app/scrutiny/model/ColumnList.h"
#include "app/scrutiny/DetailSigns.h"
#include "app/screens/menu/ButtonStyle.h"
#include "app/scrutiny/ScrutinyTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kTitleY = 22;
constexpr float kCloseY = 56;
constexpr float kListTop = 80;
constexpr float kRowHeight = 28;
constexpr float kSignStep = 18;
constexpr ui::Color kTitleColor = kDarkBlue;

ui::Color hitColor() {
  const auto rgb = hex(kHitColorHex);
  return ui::Color::rgb(static_cast<float>(rgb->r), static_cast<float>(rgb->g), static_cast<float>(rgb->b));
}

// The sixteen places of a line are centred on the row, under the centred
// title and button; a shorter line keeps the places of a full one, so the
// sign of one coupon row stands at the same place in every line.
float signX(int position, float rowWidth) {
  const float middle = (static_cast<float>(kDetailSigns) + 1) / 2;
  return rowWidth / 2 + (static_cast<float>(position) - middle) * kSignStep;
}

// A table counts its rows in an int.
constexpr std::size_t kMaxListedRows = 0x7fffffff;

}  // namespace

DetailOverlay::DetailOverlay(AppContext& context) : context_(context), results_(noResults()) {}

ui::Color DetailOverlay::colorOf(SignMark mark) {
  switch (mark) {
    case SignMark::Hit:
      return hitColor();
    case SignMark::Miss:
      return ui::Color::rgb(1, 0, 0);
    case SignMark::NoResult:
      break;
  }
  return ui::Color::black();
}

void DetailOverlay::create(ui::Group& view, const ui::SceneParams& params) {
  context_.state.escena = std::string(kDetailEscena);
  if (const auto* given = params.get<ScrutinyResults>(std::string(kDetailResultsParam))) results_ = *given;

  if (const auto& lines = context_.state.result) shown_ = lines->shownOnly(lines);

  auto& ui = context_.ui;
  const float w = ui.stage.contentWidth();
  const float h = ui.stage.contentHeight();

  auto& background = view.add<ui::Rect>(w, h, ui::Color::white());
  background.name = "detailBackground";
  background.anchorX = background.anchorY = 0;

  auto& title = view.add<ui::Text>(
      ui.fonts, std::string(kDetailTitle),
      ui::TextStyle{ui::Font{"default", 18, true}, kTitleColor, ui::TextAlign::Center});
  title.x = w / 2;
  title.y = kTitleY;

  auto close = filledButton(std::string(kCloseButton), 110, 34, 16, kBlueButton, 8);
  auto& scenes = ui.scenes;
  close.onRelease = [&scenes] { scenes.hideOverlay(ui::SceneEffect::Fade, 250); };
  auto& closeButton = view.add<ui::Button>(ui, std::move(close));
  closeButton.x = w / 2;
  closeButton.y = kCloseY;

  ui::TableViewOptions options;
  options.left = 0;
  options.top = kListTop;
  options.width = w;
  options.height = std::max(0.0f, h - kListTop);
  options.onRowRender = [this](ui::TableRow& row) { renderRow(row.index, *row.view, row.width); };
  auto& list = view.add<ui::TableView>(ui, std::move(options));
  list.name = "detailList";
  list.setUniformRows(shown_ ? static_cast<int>(std::min<std::size_t>(shown_->size(), kMaxListedRows)) : 0,
                      kRowHeight);
}

void DetailOverlay::renderRow(int row, ui::Group& view, float width) {
  const auto at = static_cast<std::size_t>(row - 1);
  if (!shown_ || at >= shown_->size()) return;
  const std::string line = shown_->head(at);
  auto& ui = context_.ui;
  for (const auto& sign : detailSigns(line, results_)) {
    auto& text = view.add<ui::Text>(
        ui.fonts, sign.text,
        ui::TextStyle{ui::Font{"default", 16, true}, colorOf(sign.mark), ui::TextAlign::Center});
    text.name = "sign" + std::to_string(sign.position);
    text.x = signX(sign.position, width);
    text.y = kRowHeight / 2;
  }
}

ui::SceneFactory detailOverlayFactory(AppContext& context) {
  return [&context]() -> std::unique_ptr<ui::Scene> { return std::make_unique<DetailOverlay>(context); };
}

}  // namespace mg::app
