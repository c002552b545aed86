#include <gtest/gtest.h>

#include "platform/ui/Easing.h"
#include "platform/ui/Rect.h"
#include "tests/ui/UiFixture.h"

namespace mg::ui::testing {
namespace {

struct EasingCase {
  const char* label;
  Easing easing;
  float atQuarter;  // value at t = 0.25
  float atHalf;
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
  const EasingCase cases[] = {
      {"linear", Easing::Linear, 0.25f, 0.5f},
      {"inQuad", Easing::InQuad, 0.0625f, 0.25f},
      {"outQuad", Easing::OutQuad, 0.4375f, 0.75f},
      {"inOutQuad", Easing::InOutQuad, 0.125f, 0.5f},
      {"inExpo", Easing::InExpo, 0.0055243f, 0.03125f},
      {"outExpo", Easing::OutExpo, 0.8232233f, 0.96875f},
      {"inOutExpo", Easing::InOutExpo, 0.015625f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ease(c.easing, 0.0f), 0.0f);
    EXPECT_EQ(ease(c.easing, 1.0f), 1.0f);
    EXPECT_NEAR(ease(c.easing, 0.25f), c.atQuarter, 1e-4);
    EXPECT_NEAR(ease(c.easing, 0.5f), c.atHalf, 1e-4);
    EXPECT_EQ(ease(c.easing, -3.0f), 0.0f);
    EXPECT_EQ(ease(c.easing, 7.0f), 1.0f);
  }
}

TEST(Easing, InOutExpoIsSymmetricAroundTheMiddle) {
  for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
    EXPECT_NEAR(ease(Easing::InOutExpo, t) + ease(Easing::InOutExpo, 1 - t), 1.0f, 1e-5) << t;
}

class TransitionsTest : public UiTest {};

TEST_F(TransitionsTest, ReachesEndValuesExactlyWhenDueAndThenCompletes) {
  auto& r = screen().add<Rect>(10, 10);
  r.x = 0;
  r.y = 100;
  int completed = 0;
  ui().transitions.to(r, TweenTo{100.0f, {}, 2.0f, {}, 0.5f},
                      TweenOptions{250, 0, Easing::InOutExpo, [&] { ++completed; }});
  loop.advance(249);
  EXPECT_LT(r.x, 100.0f);
  EXPECT_EQ(completed, 0);
  loop.advance(1);
  EXPECT_EQ(r.x, 100.0f);
  EXPECT_EQ(r.xScale, 2.0f);
  EXPECT_EQ(r.alpha, 0.5f);
  EXPECT_EQ(r.y, 100.0f) << "properties not named stay as they were";
  EXPECT_EQ(completed, 1);
  loop.advance(1000);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ui().transitions.activeCount(), 0u);
}

TEST_F(TransitionsTest, IntermediateValuesFollowTheEasing) {
  auto& r = screen().add<Rect>(10, 10);
  ui().transitions.to(r, TweenTo{100.0f, {}, {}, {}, {}}, TweenOptions{320, 0, Easing::Linear, {}});
  loop.advance(160);
  EXPECT_NEAR(r.x, 50.0f, 0.01f);
  auto& q = screen().add<Rect>(10, 10);
  ui().transitions.to(q, TweenTo{100.0f, {}, {}, {}, {}}, TweenOptions{320, 0, Easing::InQuad, {}});
  loop.advance(160);
  EXPECT_NEAR(q.x, 25.0f, 0.01f);
}

TEST_F(TransitionsTest, DelayedTransitionStartsFromWhereTheNodeStandsWhenTheDelayEnds) {
  auto& r = screen().add<Rect>(10, 10);
  ui().transitions.to(r, TweenTo{100.0f, {}, {}, {}, {}}, TweenOptions{100, 100, Easing::Linear, {}});
  loop.advance(50);
  EXPECT_EQ(r.x, 0.0f);
  r.x = 80;  // moved during the delay
  loop.advance(100);  // 50 ms into the movement
  EXPECT_GT(r.x, 80.0f);
  EXPECT_LT(r.x, 100.0f);
  loop.advance(50);
  EXPECT_EQ(r.x, 100.0f);
}

TEST_F(TransitionsTest, CancelStopsWhereItStandsWithoutCompletion) {
  auto& r = screen().add<Rect>(10, 10);
  bool completed = false;
  auto id = ui().transitions.to(r, TweenTo{{}, {}, {}, {}, 0.0f},
                                TweenOptions{200, 0, Easing::Linear, [&] { completed = true; }});
  loop.advance(100);
  float mid = r.alpha;
  ui().transitions.cancel(id);
  loop.advance(500);
  EXPECT_EQ(r.alpha, mid);
  EXPECT_GT(mid, 0.0f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(ui().transitions.running(id));
}

TEST_F(TransitionsTest, FreedNodeEndsItsTransitionSilently) {
  auto& r = screen().add<Rect>(10, 10);
  bool completed = false;
  ui().transitions.to(r, TweenTo{50.0f, {}, {}, {}, {}},
                      TweenOptions{200, 0, Easing::Linear, [&] { completed = true; }});
  loop.advance(50);
  r.removeSelf();  // the only owner: the node is freed here
  loop.advance(500);
  EXPECT_FALSE(completed);
  EXPECT_EQ(ui().transitions.activeCount(), 0u);
}

TEST_F(TransitionsTest, CompletionMayStartTheNextTransition) {
  auto& r = screen().add<Rect>(10, 10);
  std::vector<float> ends;
  ui().transitions.to(r, TweenTo{10.0f, {}, {}, {}, {}}, TweenOptions{100, 0, Easing::Linear, [&] {
                        ends.push_back(r.x);
                        ui().transitions.to(r, TweenTo{0.0f, {}, {}, {}, {}},
                                            TweenOptions{100, 0, Easing::Linear, [&] { ends.push_back(r.x); }});
                      }});
  loop.advance(300);
  EXPECT_EQ(ends, (std::vector<float>{10.0f, 0.0f}));
}

}  // namespace
}  // namespace mg::ui::testing
