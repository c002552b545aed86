#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ClipContainer.h"
#include "platform/ui/Rect.h"
#include "tests/ui/UiFixture.h"

namespace mg::ui::testing {
namespace {

class TouchTest : public UiTest {
 protected:
  // A rectangle whose handler records its name and answers `handles`.
  Rect& pad(Node& parent, const std::string& name, float left, float top, float w, float h,
            bool handles = true) {
    auto& r = parent.add<Rect>(w, h);
    r.anchorX = r.anchorY = 0;
    r.x = left;
    r.y = top;
    r.name = name;
    r.setTouchHandler([this, name, handles](const TouchEvent& e) {
      log.push_back(name + ":" + phaseName(e.phase));
      return handles;
    });
    return r;
  }
  static std::string phaseName(TouchPhase p) {
    switch (p) {
      case TouchPhase::Began: return "began";
      case TouchPhase::Moved: return "moved";
      case TouchPhase::Ended: return "ended";
      case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
  }
  std::vector<std::string> log;
};

TEST_F(TouchTest, TopMostHitFirstAndTrueStopsPropagation) {
  pad(screen(), "bottom", 0, 0, 100, 100);
  pad(screen(), "top", 50, 50, 100, 100);
  touch(TouchPhase::Began, 75, 75);
  EXPECT_EQ(log, (std::vector<std::string>{"top:began"}));
  log.clear();
  touch(TouchPhase::Began, 25, 25);
  EXPECT_EQ(log, (std::vector<std::string>{"bottom:began"}));
}

TEST_F(TouchTest, FalsePassesTheTouchToTheNodeBeneath) {
  pad(screen(), "bottom", 0, 0, 100, 100);
  pad(screen(), "top", 0, 0, 100, 100, /*handles=*/false);
  touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "bottom:began"}));
}

TEST_F(TouchTest, GroupIsAskedAfterItsChildrenWhenOneIsHit) {
  auto& g = screen().add<Group>("g");
  g.x = 100;
  g.setTouchHandler([this](const TouchEvent&) {
    log.push_back("group");
    return true;
  });
  pad(g, "child", 0, 0, 50, 50, false);
  touch(TouchPhase::Began, 110, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group"}));
  log.clear();
  touch(TouchPhase::Began, 10, 10);  // outside every child: the group is not hit
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, HiddenTransparentAndDisabledNodesAreNotHit) {
  pad(screen(), "bottom", 0, 0, 100, 100);
  auto& hidden = pad(screen(), "hidden", 0, 0, 100, 100);
  hidden.visible = false;
  auto& clear = pad(screen(), "clear", 0, 0, 100, 100);
  clear.alpha = 0;
  auto& off = pad(screen(), "off", 0, 0, 100, 100);
  off.touchEnabled = false;
  touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"bottom:began"}));
  log.clear();
  clear.hitTestable = true;
  touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"clear:began"}));
}

TEST_F(TouchTest, AnchorsScaleAndParentsPlaceTheHitArea) {
  auto& g = screen().add<Group>();
  g.x = 100;
  g.y = 100;
  g.xScale = g.yScale = 2;
  auto& r = g.add<Rect>(20, 20);  // centred on its point: local -10..10, world 80..120
  r.setTouchHandler([this](const TouchEvent&) {
    log.push_back("hit");
    return true;
  });
  touch(TouchPhase::Began, 81, 119);
  touch(TouchPhase::Began, 79, 100);
  touch(TouchPhase::Began, 121, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
}

TEST_F(TouchTest, ClipContainerHidesChildrenOutsideItsBoxFromTouch) {
  auto& clip = screen().add<ClipContainer>(100, 100);
  clip.anchorX = clip.anchorY = 0;
  pad(clip, "inner", 0, 50, 100, 200);  // sticks out below the clip
  touch(TouchPhase::Began, 50, 75);
  touch(TouchPhase::Began, 50, 150);
  EXPECT_EQ(log, (std::vector<std::string>{"inner:began"}));
}

TEST_F(TouchTest, FocusHoldsTheRestOfTheTouchWhereverTheFingerGoes) {
  auto& a = pad(screen(), "a", 0, 0, 50, 50);
  pad(screen(), "b", 100, 0, 50, 50);
  a.setTouchHandler([this, &a](const TouchEvent& e) {
    log.push_back("a:" + phaseName(e.phase));
    if (e.phase == TouchPhase::Began) stage().setFocus(&a, e.id);
    return true;
  });
  touch(TouchPhase::Began, 10, 10);
  touch(TouchPhase::Moved, 120, 10);
  touch(TouchPhase::Ended, 120, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
  log.clear();
  // The focus ended with the touch: a new one goes by hit again.
  touch(TouchPhase::Began, 120, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"b:began"}));
}

TEST_F(TouchTest, WithoutFocusLaterPhasesAreHitTested) {
  pad(screen(), "a", 0, 0, 50, 50);
  pad(screen(), "b", 100, 0, 50, 50);
  touch(TouchPhase::Began, 10, 10);
  touch(TouchPhase::Ended, 120, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:ended"}));
}

TEST_F(TouchTest, ModalLayerSwallowsEveryTouchBeneathHitOrNot) {
  pad(screen(), "under", 0, 0, 320, 480);
  auto& layer = stage().topLayer().add<Group>("layer");
  auto& shield = layer.add<Rect>(10, 10);  // tiny: it blocks by being modal, not by area
  shield.x = 300;
  shield.modal = true;
  pad(layer, "dialog", 100, 100, 50, 50);
  EXPECT_TRUE(touch(TouchPhase::Began, 10, 10)) << "swallowed by the modal layer";
  touch(TouchPhase::Began, 110, 110);
  EXPECT_EQ(log, (std::vector<std::string>{"dialog:began"}));
  log.clear();
  layer.removeSelf();
  touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"under:began"}));
}

TEST_F(TouchTest, HandlerMayRemoveItsOwnNodeAndItsParent) {
  auto& g = screen().add<Group>("screen");
  auto& r = pad(g, "self", 0, 0, 50, 50);
  r.setTouchHandler([this, &g](const TouchEvent& e) {
    g.removeSelf();  // frees the group, its children and this handler's node
    log.push_back("removed");
    (void)e.target->name;  // the node is still alive while its handler runs
    return true;
  });
  touch(TouchPhase::Began, 10, 10);
  touch(TouchPhase::Ended, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
  EXPECT_EQ(screen().childCount(), 0u);
}

TEST_F(TouchTest, InterceptorTakesTheTouchAndTheTargetIsCancelled) {
  auto& outer = screen().add<Group>("outer");
  auto& area = pad(outer, "area", 0, 0, 200, 200);
  (void)area;
  auto& button = pad(outer, "button", 50, 50, 50, 50);
  button.setTouchHandler([this, &button](const TouchEvent& e) {
    log.push_back("button:" + phaseName(e.phase));
    if (e.phase == TouchPhase::Began) stage().setFocus(&button, e.id);
    return true;
  });
  outer.setTouchHandler([this](const TouchEvent& e) {
    log.push_back("outer:" + phaseName(e.phase));
    return true;
  });
  outer.setTouchInterceptor([](const TouchEvent& e) {
    return e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 10;
  });
  touch(TouchPhase::Began, 60, 60);
  touch(TouchPhase::Moved, 60, 70);  // 10: not yet
  touch(TouchPhase::Moved, 60, 71);  // 11: taken over
  touch(TouchPhase::Moved, 60, 90);
  touch(TouchPhase::Ended, 60, 90);
  EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:moved", "button:cancelled",
                                           "outer:moved", "outer:moved", "outer:ended"}));
}

TEST_F(TouchTest, CandidatesListTheOfferOrder) {
  pad(screen(), "bottom", 0, 0, 100, 100, false);
  pad(screen(), "top", 0, 0, 100, 100, false);
  auto c = stage().hitCandidates(Point{10, 10});
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->name, "top");
  EXPECT_EQ(c[1]->name, "bottom");
}

}  // namespace
}  // namespace mg::ui::testing
