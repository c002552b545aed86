#include <gtest/gtest.h>

#include "platform/sdl/Viewport.h"

namespace mg::platform::sdl {
namespace {

TEST(ViewportTest, FitsTheContentAreaToTheWindow) {
  struct Case {
    const char* label;
    float cw, ch;
    int pw, ph;
    ScaleMode mode;
    Viewport want;
  };
  const Case cases[] = {
      {"stretch keeps both axes full", 320, 570, 720, 1280, ScaleMode::Stretch, {2.25f, 1280.0f / 570, 0, 0}},
      {"uniform, window taller: bars above and below", 360, 480, 720, 1280, ScaleMode::Uniform, {2, 2, 0, 160}},
      {"uniform, window wider: bars left and right", 320, 480, 1000, 960, ScaleMode::Uniform, {2, 2, 180, 0}},
      {"degenerate window", 320, 480, 0, 0, ScaleMode::Uniform, {1, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Viewport v = Viewport::fit(c.cw, c.ch, c.pw, c.ph, c.mode);
    EXPECT_FLOAT_EQ(v.scaleX, c.want.scaleX);
    EXPECT_FLOAT_EQ(v.scaleY, c.want.scaleY);
    EXPECT_FLOAT_EQ(v.offsetX, c.want.offsetX);
    EXPECT_FLOAT_EQ(v.offsetY, c.want.offsetY);
  }
}

TEST(ViewportTest, WindowPixelsMapBackToContentCoordinates) {
  Viewport v = Viewport::fit(360, 480, 720, 1280, ScaleMode::Uniform);
  ui::Point p = v.toContent(100, 260);  // 160 pixels of bar above
  EXPECT_FLOAT_EQ(p.x, 50);
  EXPECT_FLOAT_EQ(p.y, 50);
  ui::Point back = v.toPixels(p);
  EXPECT_FLOAT_EQ(back.x, 100);
  EXPECT_FLOAT_EQ(back.y, 260);
  ui::Point corner = v.toContent(720, 1120);
  EXPECT_FLOAT_EQ(corner.x, 360);
  EXPECT_FLOAT_EQ(corner.y, 480);
}

}  // namespace
}  // namespace mg::platform::sdl
