#include "tests/menu/MenuFixture.h"

#include "app/screens/menu/SlidePanel.h"
#include "platform/ui/ClipContainer.h"

namespace mg::test {
namespace {

using app::SlidePanel;

class SlidePanelTest : public AppFixture {
 protected:
  SlidePanelTest() {
    app = std::make_unique<app::App>(services, driver.ui(), settings);
    root = &driver.stage().sceneLayer().add<ui::Group>("screen");
    panel = std::make_unique<SlidePanel>(app->context(), *root, [this] { ++leaves; },
                                         [this] { return titleEnabled; });
  }
  float y() { return panel->node()->y; }
  void tapStrip() {
    // The strip: the top 20 units of the panel, above the bottom edge.
    const float top = panel->node()->worldBounds().top;
    driver.touchAt(160, top + 5, ui::TouchPhase::Began);
    driver.touchAt(160, top + 5, ui::TouchPhase::Ended);
  }

  ui::Group* root = nullptr;
  std::unique_ptr<SlidePanel> panel;
  int leaves = 0;
  bool titleEnabled = true;
  const float h = 570;
};

TEST_F(SlidePanelTest, StartsHiddenWithItsTopStripShowing) {
  const auto box = panel->node()->worldBounds();
  EXPECT_EQ(box.width(), 150);
  EXPECT_EQ(box.height(), 80);
  EXPECT_EQ(box.left, 85);
  EXPECT_EQ(box.top, h - 20);
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(driver.findText("Volver a Inicio"), nullptr);
  EXPECT_NE(panel->node()->findImage("slide.png"), nullptr);
}

TEST_F(SlidePanelTest, TouchOnTheStripSlidesItUpIn250Ms) {
  tapStrip();
  driver.advance(125);
  EXPECT_GT(y(), SlidePanel::shownY(h));
  EXPECT_LT(y(), SlidePanel::hiddenY(h));
  EXPECT_FALSE(panel->shown());
  driver.advance(125);
  EXPECT_EQ(y(), SlidePanel::shownY(h));
  EXPECT_TRUE(panel->shown());
  auto* title = driver.findText("Volver a Inicio");
  ASSERT_NE(title, nullptr);
  // 7 units below the panel's centre, centred horizontally.
  EXPECT_EQ(title->worldBounds().center().x, 160);
  EXPECT_FLOAT_EQ(title->worldBounds().center().y, SlidePanel::shownY(h) + 7);
}

TEST_F(SlidePanelTest, TouchBesideTheTitleHidesItAgainLeavingTheStrip) {
  tapStrip();
  driver.advance(250);
  const auto box = panel->node()->worldBounds();
  driver.touchAt(box.left + 5, box.top + 5, ui::TouchPhase::Began);
  driver.touchAt(box.left + 5, box.top + 5, ui::TouchPhase::Ended);
  driver.advance(249);
  EXPECT_TRUE(panel->shown());
  driver.advance(1);
  EXPECT_EQ(y(), SlidePanel::hiddenY(h));
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(leaves, 0);
}

TEST_F(SlidePanelTest, TwoQuickTouchesOnTheStripEndShown) {
  tapStrip();
  driver.advance(100);
  tapStrip();
  driver.advance(250);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(y(), SlidePanel::shownY(h));
}

TEST_F(SlidePanelTest, TitleLeavesAtTheBeginningOfTheTouchWithoutSliding) {
  tapStrip();
  driver.advance(250);
  auto* title = driver.findText("Volver a Inicio");
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(driver.touch(title, ui::TouchPhase::Began));
  EXPECT_EQ(leaves, 1);
  driver.touch(title, ui::TouchPhase::Ended);
  driver.advance(300);
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(y(), SlidePanel::shownY(h));
}

TEST_F(SlidePanelTest, DisabledTitleDoesNothing) {
  tapStrip();
  driver.advance(250);
  titleEnabled = false;
  ASSERT_TRUE(driver.tapText("Volver a Inicio"));
  driver.advance(300);
  EXPECT_EQ(leaves, 0);
  EXPECT_TRUE(panel->shown());
}

TEST_F(SlidePanelTest, BringToFrontPutsItAboveNewContent) {
  root->add<ui::Group>("redrawn");
  panel->bringToFront();
  EXPECT_EQ(root->children().back().get(), panel->node());
}

}  // namespace
}  // namespace mg::test
