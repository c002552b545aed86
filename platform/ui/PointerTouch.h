#pragma once
// One pointer (the desktop's mouse, or the touch the browser turns into a
// mouse press) as the stage's single touch: it remembers whether it is down
// and where the press began, which every later event of the touch carries.
// A cancelled touch ends where it began, so nothing is hit by accident.
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace mg::ui {

class PointerTouch {
 public:
  bool pressed() const { return pressed_; }

  // `at` is the pointer in content units; a cancel ignores it.
  TouchEvent event(TouchPhase phase, Point at) {
    if (phase == TouchPhase::Cancelled) at = start_;
    if (phase == TouchPhase::Began) start_ = at;
    pressed_ = phase == TouchPhase::Began || (pressed_ && phase == TouchPhase::Moved);
    TouchEvent t;
    t.phase = phase;
    t.x = at.x;
    t.y = at.y;
    t.xStart = start_.x;
    t.yStart = start_.y;
    return t;
  }

 private:
  bool pressed_ = false;
  Point start_{};
};

}  // namespace mg::ui
