#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollView.h"
#include "tests/ui/UiFixture.h"

namespace mg::ui::testing {
namespace {

class ScrollViewTest : public UiTest {
 protected:
  // A view 300 units high over 1000 units of content with a cell button at
  // the top whose release counts as a mark.
  ScrollView& gridView(float handOver = 10) {
    ScrollViewOptions o;
    o.top = 100;
    o.height = 300;
    o.bounce = false;
    o.handOverDistance = handOver;
    auto& v = screen().add<ScrollView>(ui(), o);
    auto& filler = v.content().add<Rect>(320, 1000);
    filler.anchorX = filler.anchorY = 0;
    ButtonOptions b;
    b.name = "011";
    b.defaultImage = "1.png";
    b.width = 40;
    b.height = 40;
    b.onRelease = [this] { ++marks; };
    b.onEvent = [this](const ButtonEvent& e) {
      if (e.phase == TouchPhase::Cancelled) ++cancels;
    };
    auto& cell = v.content().add<Button>(ui(), b);
    cell.x = 100;
    cell.y = 50;  // on screen at (100, 150)
    return v;
  }
  int marks = 0;
  int cancels = 0;
};

struct HandOverCase {
  const char* label;
  float dy;
  int marks;
  float scrolled;
};

TEST_F(ScrollViewTest, ChildKeepsTheTouchUpToTheDistanceAndLosesItBeyond) {
  const HandOverCase cases[] = {
      {"10 down marks", 10, 1, 0},
      {"10 up marks", -10, 1, 0},
      {"11 up scrolls", -11, 0, 11},
      {"30 up scrolls", -30, 0, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    screen().removeAllChildren();
    marks = cancels = 0;
    auto& v = gridView();
    touch(TouchPhase::Began, 100, 150);
    touch(TouchPhase::Moved, 100, 150 + c.dy / 2);
    touch(TouchPhase::Moved, 100, 150 + c.dy);
    touch(TouchPhase::Ended, 100, 150 + c.dy);
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(cancels, 1 - c.marks);
    EXPECT_EQ(v.scrollY(), c.scrolled);
  }
}

TEST_F(ScrollViewTest, ScrollHeightIsMeasuredFromTheContent) {
  auto& v = gridView();
  drag(200, 350, 0, -2000);
  EXPECT_EQ(v.scrollY(), 700.0f);
  v.setScrollHeight(500);
  EXPECT_EQ(v.scrollY(), 200.0f) << "a shorter content pulls the view back";
}

TEST_F(ScrollViewTest, ChildMayHandOverAtOnce) {
  ScrollViewOptions o;
  o.height = 200;
  o.bounce = false;
  auto& v = screen().add<ScrollView>(ui(), o);
  auto& filler = v.content().add<Rect>(320, 1000);
  filler.anchorX = filler.anchorY = 0;
  auto& item = v.content().add<Rect>(50, 50);
  item.x = 100;
  item.y = 100;
  item.setTouchHandler([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Moved) v.takeFocus(e);
    return true;
  });
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 100, 96);
  touch(TouchPhase::Moved, 100, 60);
  touch(TouchPhase::Ended, 100, 60);
  EXPECT_EQ(v.scrollY(), 40.0f);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewIsNotTouchable) {
  auto& v = gridView();
  v.scrollToY(200);  // the cell is now above the view's top edge
  tap(100, 150 - 200);
  EXPECT_EQ(marks, 0);
}

}  // namespace
}  // namespace mg::ui::testing
