#include "platform/ui/Finger.h"

#include "platform/ui/Stage.h"

namespace mg::ui {

bool Finger::touch(TouchPhase phase, float x, float y) {
  if (phase == TouchPhase::Began) {
    startX_ = x;
    startY_ = y;
  }
  TouchEvent e;
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.xStart = startX_;
  e.yStart = startY_;
  e.id = 1;
  return stage_.dispatch(e);
}

}  // namespace mg::ui
