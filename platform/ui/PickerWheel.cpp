#include "platform/ui/PickerWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ClipContainer.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::ui {

namespace {
constexpr platform::Millis kSettleTime = 150;
}

// The wheel is a column of labels that scrolls: offset 0 puts label 1 in the
// middle band, offset k * rowHeight puts label k + 1 there.
PickerWheel::PickerWheel(Ui& ui, PickerWheelOptions options)
    : ui_(ui),
      options_(std::move(options)),
      scroller_(ui, ScrollerOptions{false, false, 0}, [this](double offset) { onScroll(static_cast<float>(offset)); }) {
  if (options_.visibleRows < 1) options_.visibleRows = 1;
  if (options_.visibleRows % 2 == 0) ++options_.visibleRows;
  if (options_.rowHeight <= 0) options_.rowHeight = 32;
  x = options_.left;
  y = options_.top;
  float h = wheelHeight();
  clip_ = &add<ClipContainer>(options_.width, h);
  clip_->anchorX = clip_->anchorY = 0;
  auto& bg = clip_->add<Rect>(options_.width, h, options_.background);
  bg.anchorX = bg.anchorY = 0;
  bg.hitTestable = true;
  auto& band = clip_->add<Rect>(options_.width, options_.rowHeight, options_.bandColor);
  band.anchorX = band.anchorY = 0;
  band.y = options_.rowHeight * static_cast<float>(options_.visibleRows / 2);
  band.touchEnabled = false;
  column_ = &clip_->add<Group>("pickerColumn");
  for (std::size_t i = 0; i < options_.labels.size(); ++i) {
    auto& t = column_->add<Text>(ui_.fonts, options_.labels[i],
                                 TextStyle{options_.font, options_.labelColor, TextAlign::Center});
    t.x = options_.width / 2;
    t.y = band.y + options_.rowHeight * (static_cast<float>(i) + 0.5f);
    t.touchEnabled = false;
  }
  scroller_.setMaxOffset(options_.rowHeight * static_cast<float>(std::max(0, labelCount() - 1)));
  clip_->setTouchHandler([this](const TouchEvent& e) { return onTouch(e); });
  int start = std::clamp(options_.startIndex, 1, std::max(1, labelCount()));
  settled_ = start - 1;
  column_->y = 0;
  scroller_.scrollTo(options_.rowHeight * static_cast<float>(settled_));
}

float PickerWheel::wheelHeight() const {
  return options_.rowHeight * static_cast<float>(options_.visibleRows);
}

int PickerWheel::indexAt(float offset) const {
  if (labelCount() == 0) return 0;
  int i = static_cast<int>(std::lround(offset / options_.rowHeight));
  return std::clamp(i, 0, labelCount() - 1);
}

void PickerWheel::onScroll(float offset) { column_->y = -offset; }

PickerValue PickerWheel::getValue() const {
  if (labelCount() == 0) return {};
  return {options_.labels[static_cast<std::size_t>(settled_)], settled_ + 1};
}

void PickerWheel::setIndex(int index, platform::Millis time) {
  if (labelCount() == 0) return;
  settled_ = std::clamp(index, 1, labelCount()) - 1;
  scroller_.scrollTo(options_.rowHeight * static_cast<float>(settled_), time);
}

bool PickerWheel::onTouch(const TouchEvent& e) {
  std::shared_ptr<Node> keep = shared();
  bool handled = scroller_.handleTouch(*clip_, e);
  if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
    int before = settled_;
    settled_ = indexAt(static_cast<float>(scroller_.offset()));
    // The value is the label it settles on, known at once; the wheel slides
    // the rest of the way to centre it.
    scroller_.scrollTo(options_.rowHeight * static_cast<float>(settled_), kSettleTime);
    if (settled_ != before && options_.onChange) {
      auto cb = options_.onChange;
      cb(getValue());
    }
  }
  return handled;
}

}  // namespace mg::ui
