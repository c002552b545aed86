#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/ui/Ui.h"

namespace mg::ui {

ScrollView::ScrollView(Ui& ui, ScrollViewOptions options)
    : ui_(ui),
      options_(std::move(options)),
      scroller_(ui, ScrollerOptions{options_.bounce, options_.momentum, options_.handOverDistance},
                [this](double offset) { content_->y = static_cast<float>(-offset); }) {
  x = options_.left;
  y = options_.top;
  const ScrollFrame frame =
      addScrollFrame(*this, options_.width, options_.height, options_.backgroundColor, "scrollContent");
  clip_ = frame.clip;
  content_ = frame.content;
  clip_->setTouchHandler([this](const TouchEvent& e) {
    // A drag handed over from a child starts without a Began here.
    if (!scroller_.dragging()) updateScrollHeight();
    return scroller_.handleTouch(*clip_, e);
  });
  clip_->setTouchInterceptor([this](const TouchEvent& e) { return scroller_.shouldIntercept(e); });
  updateScrollHeight();
}

float ScrollView::measuredHeight() const {
  if (options_.scrollHeight > 0) return options_.scrollHeight;
  // The bottom of the content in content coordinates, whatever the offset.
  Box b = content_->worldBounds();
  if (b.empty()) return 0;
  float contentTop = content_->worldTransform().ty;
  float scale = content_->worldTransform().sy;
  return scale != 0 ? (b.bottom - contentTop) / scale : 0;
}

void ScrollView::updateScrollHeight() {
  scroller_.setMaxOffset(std::max(0.0f, measuredHeight() - options_.height));
}

void ScrollView::setScrollHeight(float height) {
  options_.scrollHeight = std::max(0.0f, height);
  updateScrollHeight();
}

void ScrollView::scrollToY(float yOffset, platform::Millis time) {
  updateScrollHeight();
  scroller_.scrollTo(yOffset, time);
}

void ScrollView::takeFocus(const TouchEvent& e) {
  updateScrollHeight();
  scroller_.takeFocus(*clip_, e);
}

}  // namespace mg::ui
