#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/DesktopAds.h"
#include "platform/ui/Rect.h"
#include "tests/sdl/StandInFixture.h"

namespace mg::sdltest {
namespace {

using platform::AdEvent;
using platform::AdKind;

class DesktopAdsTest : public StandInTest {
 protected:
  DesktopAdsTest() : ads(ui(), 300, 5) {
    ads.init("app", [this](const AdEvent& e) { events.push_back(platform::describe(e.phase) + (":" + kind(e.kind))); });
  }
  static std::string kind(AdKind k) {
    return k == AdKind::Banner ? "banner" : k == AdKind::Interstitial ? "interstitial" : "video";
  }
  void loadAndWait(AdKind k) {
    ads.load(k, "unit-" + kind(k), {});
    loop.advance(300);
  }

  platform::sdl::DesktopAds ads;
  std::vector<std::string> events;
};

TEST_F(DesktopAdsTest, InitAndLoadReportLaterOnTheLoop) {
  EXPECT_TRUE(events.empty()) << "nothing is reported inside init()";
  loop.advance(0);
  EXPECT_EQ(events, (std::vector<std::string>{"init:banner"}));
  ads.load(AdKind::Interstitial, "unit", {});
  EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
  loop.advance(299);
  EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial));
  loop.advance(1);
  EXPECT_TRUE(ads.isLoaded(AdKind::Interstitial));
  EXPECT_EQ(events.back(), "loaded:interstitial");
  ads.load(AdKind::RewardedVideo, "", {});
  loop.advance(0);
  EXPECT_EQ(events.back(), "failed:video");
  EXPECT_FALSE(ads.isLoaded(AdKind::RewardedVideo));
}

TEST_F(DesktopAdsTest, NothingShowsBeforeALoad) {
  ads.show(AdKind::Banner);
  ads.show(AdKind::Interstitial);
  ads.show(AdKind::RewardedVideo);
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_FALSE(ads.fullScreenShown());
  EXPECT_EQ(stage().topLayer().childCount(), 0u);
}

TEST_F(DesktopAdsTest, BannerStaysAlongTheBottomUntilHidden) {
  loadAndWait(AdKind::Banner);
  ads.show(AdKind::Banner);
  ads.show(AdKind::Banner);  // a second show does not stack another strip
  ASSERT_TRUE(ads.bannerShown());
  EXPECT_EQ(stage().topLayer().findAllByName("ad banner").size(), 1u);
  ui::Box b = stage().topLayer().findByName("ad banner")->worldBounds();
  EXPECT_FLOAT_EQ(b.bottom, 570);
  EXPECT_FLOAT_EQ(b.width(), 320);
  ads.hide();
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_TRUE(ads.isLoaded(AdKind::Banner)) << "a banner can be shown again";
}

TEST_F(DesktopAdsTest, InterstitialBlocksTouchesUntilClosed) {
  loadAndWait(AdKind::Interstitial);
  bool touchedBeneath = false;
  auto& beneath = stage().sceneLayer().add<ui::Rect>(320, 570);
  beneath.anchorX = beneath.anchorY = 0;
  beneath.setTouchHandler([&](const ui::TouchEvent&) { return touchedBeneath = true; });
  ads.show(AdKind::Interstitial);
  EXPECT_FALSE(ads.isLoaded(AdKind::Interstitial)) << "showing uses it up";
  ASSERT_TRUE(ads.fullScreenShown());
  stage().dispatch(ui::TouchEvent{ui::TouchPhase::Began, 10, 10, 10, 10, 0, nullptr});
  stage().dispatch(ui::TouchEvent{ui::TouchPhase::Ended, 10, 10, 10, 10, 0, nullptr});
  EXPECT_FALSE(touchedBeneath);
  events.clear();
  ASSERT_TRUE(tapNamed("ad close"));
  EXPECT_FALSE(ads.fullScreenShown());
  EXPECT_EQ(events, (std::vector<std::string>{"closed:interstitial"}));
}

TEST_F(DesktopAdsTest, RewardedVideoCountsDownThenRewardsAndCloses) {
  loadAndWait(AdKind::RewardedVideo);
  ads.show(AdKind::RewardedVideo);
  ASSERT_TRUE(ads.fullScreenShown());
  EXPECT_TRUE(stage().topLayer().findText("Recompensa en 5 s"));
  events.clear();
  loop.advance(4000);
  EXPECT_TRUE(stage().topLayer().findText("Recompensa en 1 s"));
  EXPECT_TRUE(events.empty());
  loop.advance(1000);
  EXPECT_FALSE(ads.fullScreenShown());
  EXPECT_EQ(events, (std::vector<std::string>{"reward:video", "closed:video"}));
  EXPECT_FALSE(ads.isLoaded(AdKind::RewardedVideo));
  loop.advance(5000);
  EXPECT_EQ(events.size(), 2u) << "the countdown has stopped";
}

TEST_F(DesktopAdsTest, DestroyingTheServiceSilencesPendingEvents) {
  auto shortLived = std::make_unique<platform::sdl::DesktopAds>(ui(), 300, 5);
  int heard = 0;
  shortLived->init("app", [&](const AdEvent&) { ++heard; });
  shortLived->load(AdKind::RewardedVideo, "unit", {});
  shortLived.reset();
  loop.advance(1000);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace mg::sdltest
