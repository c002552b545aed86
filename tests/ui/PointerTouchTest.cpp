// The pointer as the stage's one touch: every event of a touch carries where
// it began, a cancel ends there, and only a press makes it down.
#include <gtest/gtest.h>

#include "platform/ui/PointerTouch.h"

namespace mg::ui {
namespace {

TEST(PointerTouch, ATouchCarriesItsStartAndACancelEndsThere) {
  PointerTouch pointer;
  EXPECT_FALSE(pointer.pressed());
  const TouchEvent began = pointer.event(TouchPhase::Began, {10, 20});
  EXPECT_TRUE(pointer.pressed());
  EXPECT_EQ((Point{began.xStart, began.yStart}), (Point{10, 20}));
  const TouchEvent moved = pointer.event(TouchPhase::Moved, {40, 50});
  EXPECT_TRUE(pointer.pressed());
  EXPECT_EQ((Point{moved.x, moved.y}), (Point{40, 50}));
  EXPECT_EQ((Point{moved.xStart, moved.yStart}), (Point{10, 20}));
  const TouchEvent cancelled = pointer.event(TouchPhase::Cancelled, {-1, -1});
  EXPECT_FALSE(pointer.pressed());
  EXPECT_EQ((Point{cancelled.x, cancelled.y}), (Point{10, 20})) << "a cancel hits nothing new";

  pointer.event(TouchPhase::Began, {1, 2});
  const TouchEvent ended = pointer.event(TouchPhase::Ended, {3, 4});
  EXPECT_FALSE(pointer.pressed());
  EXPECT_EQ((Point{ended.x, ended.y}), (Point{3, 4}));
  EXPECT_EQ((Point{ended.xStart, ended.yStart}), (Point{1, 2}));
  // A move with nothing pressed does not press it.
  pointer.event(TouchPhase::Moved, {5, 6});
  EXPECT_FALSE(pointer.pressed());
}

}  // namespace
}  // namespace mg::ui
