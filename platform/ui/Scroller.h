#pragma once
// The vertical scrolling shared by the table view and the scroll view: a
// drag moves an offset between 0 and a maximum, with or without bounce at
// the ends, with optional momentum, and claims a touch from a child once the
// finger has moved more than a given distance.
#include <functional>
#include <optional>

#include "platform/Loop.h"
#include "platform/ui/Color.h"
#include "platform/ui/Touch.h"

namespace mg::ui {

struct Ui;
class ClipContainer;
class Group;

// The viewport of a scrolling view: a clip at the view's top-left corner, a
// pad under the content that catches drags starting between or beyond the
// content's children, and the content group that the scroller moves.
struct ScrollFrame {
  ClipContainer* clip = nullptr;
  Group* content = nullptr;
};
ScrollFrame addScrollFrame(Group& view, float width, float height, std::optional<Color> background,
                           const char* contentName);

struct ScrollerOptions {
  bool bounce = true;          // overscroll past the ends while dragging, spring back after
  bool momentum = false;       // keep moving after a quick release
  float handOverDistance = 10; // claim a child's touch after this many units of vertical move
};

class Scroller {
 public:
  // onScroll runs whenever the offset changes.
  Scroller(Ui& ui, ScrollerOptions options, std::function<void(double offset)> onScroll);
  ~Scroller();
  Scroller(const Scroller&) = delete;
  Scroller& operator=(const Scroller&) = delete;

  double offset() const { return offset_; }
  void setMaxOffset(double max);
  // Jumps (time 0) or slides there with an ease; clamped to 0..max.
  void scrollTo(double offset, platform::Millis time = 0);
  // Stops a slide, momentum or spring-back where it stands.
  void stop();

  // Feeds the owner's touch handler: Began starts a drag (taking the focus
  // for the owner node), Moved scrolls, Ended/Cancelled release.
  bool handleTouch(Node& owner, const TouchEvent& e);
  // The owner's interceptor: true once a child's touch moved far enough.
  bool shouldIntercept(const TouchEvent& e) const;
  // A child gives its touch to the owner at once.
  void takeFocus(Node& owner, const TouchEvent& e);
  bool dragging() const { return dragging_; }

 private:
  void setOffset(double offset);
  void startDrag(const TouchEvent& e);
  void release();
  void animate(double target, platform::Millis time);
  void onFrame();

  Ui& ui_;
  ScrollerOptions options_;
  std::function<void(double)> onScroll_;
  double offset_ = 0, max_ = 0;
  bool dragging_ = false;
  float dragStartY_ = 0;
  double dragStartOffset_ = 0;
  float lastY_ = 0;
  platform::Millis lastTime_ = 0;
  float velocity_ = 0;  // units per ms, positive = offset grows
  // Slide / spring / momentum animation.
  platform::TimerId frameTimer_ = 0;
  double animFrom_ = 0, animTo_ = 0;
  platform::Millis animStart_ = 0, animTime_ = 0;
  bool momentumRunning_ = false;
  platform::Millis momentumLast_ = 0;
};

}  // namespace mg::ui
