// Where a finger aims to touch a node: the centre of its visible part, so a
// row half under a clip or half off the screen is still touched where it shows.
#include <gtest/gtest.h>

#include "platform/headless/driver/Driver.h"
#include "platform/ui/ClipContainer.h"
#include "platform/ui/Find.h"
#include "platform/ui/Rect.h"

namespace mg::test {
namespace {

TEST(AimPoint, IsTheCentreOfWhatShowsOfTheNode) {
  struct Case {
    const char* label;
    float x, y, w, h;  // the rectangle's top-left corner and size, in content units
    bool clipped;      // inside a 100 x 100 clip at the top-left corner
    std::optional<ui::Point> expected;
  };
  const Case cases[] = {
      {"wholly on screen", 40, 60, 20, 10, false, ui::Point{50, 65}},
      {"half off the right edge", 300, 100, 40, 20, false, ui::Point{310, 110}},
      {"half under the clip", 80, 20, 40, 20, true, ui::Point{90, 30}},
      {"wholly under the clip", 150, 20, 40, 20, true, std::nullopt},
      {"off the screen", 400, 20, 40, 20, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Driver d(DriverOptions{320, 480, {}, false});
    ui::Node* parent = &d.stage().sceneLayer();
    if (c.clipped) {
      auto& clip = d.stage().sceneLayer().add<ui::ClipContainer>(100, 100);
      clip.anchorX = clip.anchorY = 0;
      parent = &clip;
    }
    auto& rect = parent->add<ui::Rect>(c.w, c.h, ui::Color::black());
    rect.anchorX = rect.anchorY = 0;
    rect.x = c.x;
    rect.y = c.y;
    const auto aim = ui::aimPoint(d.stage(), rect);
    ASSERT_EQ(aim.has_value(), c.expected.has_value());
    if (aim) {
      EXPECT_FLOAT_EQ(aim->x, c.expected->x);
      EXPECT_FLOAT_EQ(aim->y, c.expected->y);
    }
  }
}

}  // namespace
}  // namespace mg::test
