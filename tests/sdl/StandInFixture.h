#pragma once
// A headless Ui on a virtual clock for the desktop stand-ins, with taps on
// nodes found by name.
#include <gtest/gtest.h>

#include "platform/loop/VirtualLoop.h"
#include "platform/ui/Node.h"
#include "platform/ui/Ui.h"

namespace mg::sdltest {

class StandInTest : public ::testing::Test {
 protected:
  StandInTest() : runtime(loop, fonts, images, 320, 570) {}

  ui::Ui& ui() { return runtime.ui(); }
  ui::Stage& stage() { return runtime.stage(); }

  // A press and release on the middle of the named node; false when it is not there.
  bool tapNamed(std::string_view name) {
    ui::Node* n = stage().root().findByName(name);
    if (!n) return false;
    ui::Point c = n->worldBounds().center();
    for (auto phase : {ui::TouchPhase::Began, ui::TouchPhase::Ended}) {
      stage().dispatch(ui::TouchEvent{phase, c.x, c.y, c.x, c.y, 0, nullptr});
      loop.advance(0);
    }
    return true;
  }

  platform::VirtualLoop loop;
  ui::FixedFontMetrics fonts;
  ui::FixedImageSizes images;
  ui::UiRuntime runtime;
};

}  // namespace mg::sdltest
