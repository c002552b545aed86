#pragma once
// A bare Ui on a virtual clock, for tests of the toolkit itself.
#include <gtest/gtest.h>

#include "platform/loop/VirtualLoop.h"
#include "platform/ui/Ui.h"

namespace mg::ui::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : runtime(loop, fonts, images, 320, 480) {}

  Ui& ui() { return runtime.ui(); }
  Stage& stage() { return runtime.stage(); }
  Group& screen() { return stage().sceneLayer(); }

  // One touch phase at a point; the start point is remembered from Began.
  bool touch(TouchPhase phase, float x, float y) {
    if (phase == TouchPhase::Began) {
      startX = x;
      startY = y;
    }
    TouchEvent e{phase, x, y, startX, startY, 1, nullptr};
    bool handled = stage().dispatch(e);
    loop.advance(0);
    return handled;
  }
  void tap(float x, float y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
  }
  // Began at (x, y), moves in `steps` steps to (x + dx, y + dy), Ended there.
  void drag(float x, float y, float dx, float dy, int steps = 4) {
    touch(TouchPhase::Began, x, y);
    for (int i = 1; i <= steps; ++i) {
      loop.advance(16);
      touch(TouchPhase::Moved, x + dx * i / steps, y + dy * i / steps);
    }
    touch(TouchPhase::Ended, x + dx, y + dy);
  }

  platform::VirtualLoop loop;
  FixedFontMetrics fonts;
  FixedImageSizes images;
  UiRuntime runtime;
  float startX = 0, startY = 0;
};

}  // namespace mg::ui::testing
