#pragma once
// One finger on the stage, for whatever plays the user (the test driver, the
// screenshot tour): every event of a touch carries the point where the touch
// began, so the finger remembers it between phases.
#include "platform/ui/Touch.h"

namespace mg::ui {

class Stage;

class Finger {
 public:
  explicit Finger(Stage& stage) : stage_(stage) {}

  // Dispatches one phase at (x, y); true when some node or modal layer took it.
  bool touch(TouchPhase phase, float x, float y);

 private:
  Stage& stage_;
  float startX_ = 0, startY_ = 0;
};

}  // namespace mg::ui
