#include "app/coupon/CouponBands.h"

#include <algorithm>

#include "app/coupon/CouponLayout.h"
#include "app/coupon/CouponTexts.h"
#include "app/coupon/filters/FiltersSheet.h"
#include "app/coupon/model/Price.h"
#include "app/screens/menu/ButtonStyle.h"
#include "app/screens/menu/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace L = coupon_layout;

namespace {

constexpr ui::Color kBandColor = kNavy;
constexpr ui::Color kCheckColor = ui::Color::rgb(1.0f, 0.35f, 0.1f);  // orange-red
constexpr ui::Color kPriceColor = ui::Color::rgb(1.0f, 0.85f, 0.3f);
constexpr float kMessageY = L::kMessageBandTop + L::kMessageBandHeight / 2;
// The room on either side of the refresh button in the middle of the band.
constexpr float kBesideRefreshWidth = 128;
constexpr float kHeaderSize = 10;
constexpr float kHeaderGap = 6;
constexpr float kMessageSize = 10;
// Between a text of the bands and the button beside it, and at the edges.
constexpr float kBesideButtonGap = 4;
constexpr float kFiltersButtonWidth = 50;
constexpr float kBandMargin = 6;
// The price stands against the export button, shrinking (never cut) into
// this much room: a 14-triple coupon's "3587226.75€" fits.
constexpr float kPriceSize = 13;
constexpr float kPriceRoom = 84;

}  // namespace

CouponBands::CouponBands(ui::Ui& ui) : ui_(ui) {}

CouponBands::~CouponBands() = default;

void CouponBands::addLines(ui::Group& view) {
  message_ = &view.add<ui::Text>(ui_.fonts, "", ui::TextStyle{ui::Font{"default", 10, true}});
  message_->name = "couponMessage";
  update_ = &view.add<ui::Text>(ui_.fonts, "", ui::TextStyle{ui::Font{"default", 10, false}, ui::Color::white()});
  update_->anchorX = 0;
  update_->x = 6;
  update_->y = kMessageY;
}

void CouponBands::layOut(ui::Group& view, const FaceControls& controls, CouponBandActions actions) {
  const float width = ui_.stage.contentWidth();
  auto& headerBand = view.add<ui::Rect>(width, L::kHeaderBandHeight + L::kMessageBandHeight, kBandColor);
  headerBand.anchorX = headerBand.anchorY = 0;
  headerBand.y = L::kHeaderBandTop;
  headerBand.name = "headerBand";
  // The band sits beneath the texts and buttons added after it.
  message_->toFront();
  update_->toFront();

  header_ = &view.add<ui::Text>(ui_.fonts, "", ui::TextStyle{ui::Font{"default", 10, true}, ui::Color::white()});
  header_->name = "header";
  header_->anchorX = 0;
  header_->x = 4;
  header_->y = L::kHeaderBandTop + L::kHeaderBandHeight / 2;

  price_ = &view.add<ui::Text>(ui_.fonts, "", ui::TextStyle{ui::Font{"default", kPriceSize, true}, kPriceColor});
  price_->name = "price";
  price_->anchorX = 1;
  price_->y = header_->y;
  price_->visible = false;

  ui::ButtonOptions exportOptions;
  exportOptions.defaultImage = "ch1.png";
  exportOptions.onPress = actions.exportPressed;
  exportButton_ = &view.add<ui::Button>(ui_, exportOptions);
  exportButton_->x = 252;
  exportButton_->y = header_->y;
  exportButton_->visible = false;
  price_->x = exportButton_->worldBounds().left - kBesideButtonGap;

  if (controls.save) {
    ui::ButtonOptions saveOptions;
    saveOptions.defaultImage = "g1.png";
    saveOptions.onPress = actions.save;
    saveButton_ = &view.add<ui::Button>(ui_, saveOptions);
    saveButton_->x = width - 24;
    saveButton_->y = header_->y;
  }
  if (controls.random) {
    ui::ButtonOptions randomOptions;
    randomOptions.defaultImage = "rnd.png";
    randomOptions.onRelease = actions.random;
    randomButton_ = &view.add<ui::Button>(ui_, randomOptions);
    randomButton_->x = width - 20;
    randomButton_->y = kMessageY;
    chances_ = std::make_unique<ChancesButton>(ui_, view, 6, kMessageY, actions.figures);
    if (actions.filters) {
      auto filters = filledButton(std::string(kFiltersButton), kFiltersButtonWidth, 22, 10, kBlueButton);
      filters.onRelease = actions.filters;
      filtersButton_ = &view.add<ui::Button>(ui_, std::move(filters));
      filtersButton_->x = randomButton_->worldBounds().left - kBesideButtonGap - kFiltersButtonWidth / 2;
      filtersButton_->y = kMessageY;
    }
  }
  if (controls.refresh) {
    ui::ButtonOptions refreshOptions;
    refreshOptions.defaultImage = "rf.png";
    refreshOptions.onRelease = actions.refresh;
    refreshButton_ = &view.add<ui::Button>(ui_, refreshOptions);
    refreshButton_->x = width / 2;
    refreshButton_->y = kMessageY;
  }
}

void CouponBands::showHeader(std::string text) {
  if (!header_) return;
  headerText_ = std::move(text);
  fitHeader();
}

// The header keeps left of the price while one is shown, else left of the
// buttons, shrinking for a long name.
void CouponBands::fitHeader() {
  if (!header_) return;
  float right = ui_.stage.contentWidth();
  const std::initializer_list<const ui::Node*> priced{price_, exportButton_};
  for (const ui::Node* neighbour : priceShown_ ? priced : std::initializer_list<const ui::Node*>{})
    if (neighbour) right = std::min(right, neighbour->worldBounds().left);
  if (saveButton_) right = std::min(right, saveButton_->worldBounds().left);
  ui::fitTextNode(ui_.fonts, *header_, headerText_, kHeaderSize, right - kHeaderGap - header_->x, L::kMinTextSize);
}

void CouponBands::showCheck(const std::string& message, std::optional<double> price) {
  messageText_ = message;
  messageTone_ = MessageTone::Finding;
  messageAlign_ = MessageAlign::Centre;
  priceShown_ = price.has_value();
  if (price_) {
    if (priceShown_) ui::fitTextNode(ui_.fonts, *price_, priceLabel(*price), kPriceSize, kPriceRoom, L::kMinTextSize);
    price_->visible = priceShown_;
  }
  if (exportButton_) exportButton_->visible = priceShown_;
  if (chances_) chances_->refresh(priceShown_);
  // The message keeps clear of the chances button, which may have come or gone.
  setMessage({messageText_, messageTone_, messageAlign_}, besideRefresh_);
  fitHeader();
}

void CouponBands::setMessage(BandMessage message, bool besideRefresh) {
  const float width = ui_.stage.contentWidth();
  besideRefresh_ = besideRefresh;
  messageText_ = message.text;
  messageTone_ = message.tone;
  messageAlign_ = message.align;
  message_->setColor(message.tone == MessageTone::Notice ? ui::Color::white() : kCheckColor);
  message_->y = kMessageY;
  if (message.align == MessageAlign::Right) {
    message_->setText(std::move(message.text));
    // Beside the refresh button in the middle, the hits wrap into the right
    // part of the band instead of running under the button.
    message_->setWrapWidth(besideRefresh ? kBesideRefreshWidth : 0);
    message_->anchorX = 1;
    message_->x = width - kBandMargin;
    return;
  }
  // Centred in the part of the band the buttons leave free, and fitted to it.
  float left = kBandMargin;
  float right = width - kBandMargin;
  if (chances_ && chances_->visible()) left = chances_->bounds().right + kBesideButtonGap;
  if (randomButton_) right = randomButton_->worldBounds().left - kBesideButtonGap;
  if (filtersButton_) right = filtersButton_->worldBounds().left - kBesideButtonGap;
  message_->anchorX = 0.5f;
  message_->x = (left + right) / 2;
  ui::fitTextNode(ui_.fonts, *message_, message.text, kMessageSize, right - left, L::kMinTextSize);
}

void CouponBands::setUpdateLine(std::string text, bool besideRefresh) {
  update_->setWrapWidth(besideRefresh ? kBesideRefreshWidth : 0);
  update_->setText(std::move(text));
}

void CouponBands::showRefreshButton(bool shown) {
  if (refreshButton_) refreshButton_->visible = shown;
}

void CouponBands::clearForResults(ui::Group& view) {
  for (ui::Button** button : {&randomButton_, &refreshButton_}) {
    if (*button) (*button)->removeSelf();
    *button = nullptr;
  }
  if (!darkBand_) {
    const float width = ui_.stage.contentWidth();
    // The header's own navy: the band reads as the same header, emptied.
    darkBand_ = &view.add<ui::Rect>(width, L::kHeaderBandHeight + L::kMessageBandHeight, kBandColor);
    darkBand_->anchorX = darkBand_->anchorY = 0;
    darkBand_->y = L::kHeaderBandTop;
    darkBand_->name = "resultsBand";
  }
  priceShown_ = false;
  for (ui::Node* covered : std::initializer_list<ui::Node*>{header_, price_, exportButton_, message_})
    if (covered) covered->visible = false;
}

void CouponBands::updateLineToFront() { update_->toFront(); }

}  // namespace mg::app
