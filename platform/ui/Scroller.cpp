#include "platform/ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ClipContainer.h"
#include "platform/ui/Easing.h"
#include "platform/ui/Group.h"
#include "platform/ui/Node.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Ui.h"

namespace mg::ui {

ScrollFrame addScrollFrame(Group& view, float width, float height, std::optional<Color> background,
                           const char* contentName) {
  ScrollFrame frame;
  frame.clip = &view.add<ClipContainer>(width, height);
  frame.clip->anchorX = frame.clip->anchorY = 0;
  auto& pad = frame.clip->add<Rect>(width, height, background.value_or(Color::transparent()));
  pad.anchorX = pad.anchorY = 0;
  pad.hitTestable = true;
  frame.content = &frame.clip->add<Group>(contentName);
  return frame;
}

namespace {
constexpr platform::Millis kFrame = 16;
constexpr platform::Millis kSpringTime = 300;
constexpr float kFriction = 0.0025f;   // velocity lost per ms, units/ms^2
constexpr float kMinVelocity = 0.02f;  // units per ms below which momentum stops
}  // namespace

Scroller::Scroller(Ui& ui, ScrollerOptions options, std::function<void(double)> onScroll)
    : ui_(ui), options_(options), onScroll_(std::move(onScroll)) {}

Scroller::~Scroller() { stop(); }

void Scroller::setMaxOffset(double max) {
  max_ = std::max(0.0, max);
  if (!dragging_ && !frameTimer_ && (offset_ < 0 || offset_ > max_))
    setOffset(std::clamp(offset_, 0.0, max_));
}

void Scroller::setOffset(double offset) {
  if (offset == offset_) return;
  offset_ = offset;
  if (onScroll_) onScroll_(offset_);
}

void Scroller::stop() {
  if (frameTimer_) ui_.loop.cancel(frameTimer_);
  frameTimer_ = 0;
  momentumRunning_ = false;
}

void Scroller::scrollTo(double offset, platform::Millis time) {
  stop();
  double target = std::clamp(offset, 0.0, max_);
  if (time <= 0) {
    setOffset(target);
    return;
  }
  animate(target, time);
}

void Scroller::animate(double target, platform::Millis time) {
  stop();
  animFrom_ = offset_;
  animTo_ = target;
  animStart_ = ui_.loop.now();
  animTime_ = time;
  frameTimer_ = ui_.loop.every(kFrame, [this] { onFrame(); });
}

void Scroller::onFrame() {
  platform::Millis now = ui_.loop.now();
  if (momentumRunning_) {
    platform::Millis dt = std::max<platform::Millis>(1, now - momentumLast_);
    momentumLast_ = now;
    double next = offset_ + static_cast<double>(velocity_) * static_cast<double>(dt);
    float slow = kFriction * static_cast<float>(dt);
    velocity_ = velocity_ > 0 ? std::max(0.0f, velocity_ - slow) : std::min(0.0f, velocity_ + slow);
    bool pastEnd = next < 0 || next > max_;
    if (pastEnd || std::fabs(velocity_) < kMinVelocity) {
      momentumRunning_ = false;
      setOffset(std::clamp(next, 0.0, max_));
      stop();
      return;
    }
    setOffset(next);
    return;
  }
  float p = animTime_ > 0 ? static_cast<float>(now - animStart_) / static_cast<float>(animTime_) : 1.0f;
  if (p >= 1) {
    stop();
    setOffset(animTo_);
    return;
  }
  setOffset(animFrom_ + (animTo_ - animFrom_) * static_cast<double>(ease(Easing::OutQuad, p)));
}

bool Scroller::shouldIntercept(const TouchEvent& e) const {
  if (e.phase != TouchPhase::Moved) return false;
  return std::fabs(e.y - e.yStart) > options_.handOverDistance;
}

void Scroller::takeFocus(Node& owner, const TouchEvent& e) {
  ui_.stage.setFocus(&owner, e.id);
  TouchEvent moved = e;
  moved.phase = TouchPhase::Moved;
  dragging_ = false;
  handleTouch(owner, moved);
}

// Taking over a child's touch mid-way starts from where it began, so the
// content follows the finger from its first move on.
void Scroller::startDrag(const TouchEvent& e) {
  stop();
  dragging_ = true;
  dragStartY_ = e.yStart;
  dragStartOffset_ = offset_;
  lastY_ = e.y;
  lastTime_ = ui_.loop.now();
  velocity_ = 0;
}

bool Scroller::handleTouch(Node& owner, const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      ui_.stage.setFocus(&owner, e.id);
      startDrag(e);
      return true;
    case TouchPhase::Moved: {
      if (!dragging_) {
        // A touch handed over from a child: it began elsewhere, so the drag
        // starts now, measured from where the finger first went down.
        if (ui_.stage.focus(e.id) != &owner) return false;
        startDrag(e);
      }
      double wanted = dragStartOffset_ - static_cast<double>(e.y - dragStartY_);
      if (!options_.bounce) {
        wanted = std::clamp(wanted, 0.0, max_);
      } else if (wanted < 0) {
        wanted /= 2;  // resistance past the ends
      } else if (wanted > max_) {
        wanted = max_ + (wanted - max_) / 2;
      }
      platform::Millis now = ui_.loop.now();
      if (now > lastTime_) {
        velocity_ = -(e.y - lastY_) / static_cast<float>(now - lastTime_);
        lastTime_ = now;
      }
      lastY_ = e.y;
      setOffset(wanted);
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!dragging_) return false;
      release();
      return true;
  }
  return false;
}

void Scroller::release() {
  dragging_ = false;
  if (offset_ < 0 || offset_ > max_) {
    animate(std::clamp(offset_, 0.0, max_), kSpringTime);
    return;
  }
  // The velocity counts only if the finger was still moving at the end.
  bool recent = ui_.loop.now() - lastTime_ <= 100;
  if (options_.momentum && recent && std::fabs(velocity_) > kMinVelocity) {
    stop();
    momentumRunning_ = true;
    momentumLast_ = ui_.loop.now();
    frameTimer_ = ui_.loop.every(kFrame, [this] { onFrame(); });
  }
}

}  // namespace mg::ui
