// The advert event handler and the pacing counter backs.
#include "tests/startup/AppFixture.h"

#include "app/core/AdvertPacing.h"

namespace mg::test {
namespace {

using platform::AdKind;
using Adverts = AppFixture;

TEST_F(Adverts, InitLoadsBannerAndInterstitialAndTheVideoSixSecondsLater) {
  start();
  auto& ads = driver.ads();
  ads.clearCalls();
  ASSERT_TRUE(ads.fire(platform::AdPhase::Initialised));
  EXPECT_EQ(ads.count("load", AdKind::Banner), 1);
  EXPECT_EQ(ads.count("load", AdKind::Interstitial), 1);
  EXPECT_EQ(ads.count("load", AdKind::RewardedVideo), 0);
  for (const auto& call : ads.calls()) {
    if (call.what != "load") continue;
    EXPECT_TRUE(call.options.userConsents);
    EXPECT_TRUE(call.options.childSafe);
    EXPECT_EQ(call.id, call.kind == AdKind::Banner ? settings.bannerUnitID : settings.interstitialUnitID);
  }
  driver.advance(5999);
  EXPECT_EQ(ads.count("load", AdKind::RewardedVideo), 0);
  driver.advance(1);
  EXPECT_EQ(ads.count("load", AdKind::RewardedVideo), 1);
  EXPECT_EQ(ads.calls().back().id, settings.rewardedVideoID);
}

TEST_F(Adverts, AClosedVideoHasTheNextOneLoadedAtOnce) {
  start();
  auto& ads = driver.ads();
  ads.clearCalls();
  ASSERT_TRUE(ads.fire(platform::AdPhase::Rewarded, AdKind::RewardedVideo));
  EXPECT_EQ(ads.count("load", AdKind::RewardedVideo), 0);
  ASSERT_TRUE(ads.fire(platform::AdPhase::Closed, AdKind::RewardedVideo));
  ASSERT_EQ(ads.count("load", AdKind::RewardedVideo), 1);
  EXPECT_EQ(ads.calls().back().id, settings.rewardedVideoID);
  EXPECT_TRUE(ads.calls().back().options.userConsents);
  EXPECT_TRUE(ads.calls().back().options.childSafe);
}

TEST_F(Adverts, OtherPhasesLoadNothing) {
  start();
  auto& ads = driver.ads();
  ads.clearCalls();
  for (platform::AdPhase phase : {platform::AdPhase::Loaded, platform::AdPhase::Closed, platform::AdPhase::Failed})
    ads.fire(phase, AdKind::Interstitial);
  driver.advance(7000);
  EXPECT_TRUE(ads.calls().empty());
  EXPECT_FALSE(state().reload);
}

TEST_F(Adverts, RewardKeepsTheReloadAndResetsThePacing) {
  start();
  state().backs = 9;
  driver.ads().fire(platform::AdPhase::Rewarded, AdKind::RewardedVideo);
  EXPECT_EQ(state().reload, "1");
  EXPECT_EQ(state().backs, 0);
}

struct PacingCase {
  const char* label;
  app::AdvertEvent event;
  int countsToShow;  // 0: never shown
};

const PacingCase kPacing[] = {
    {"menu created", app::AdvertEvent::MenuCreated, 5},
    {"scrutinizer created", app::AdvertEvent::ScrutinyCreated, 5},
    {"scrutiny file opened", app::AdvertEvent::ScrutinyFileOpened, 0},
    {"scrutiny row touched", app::AdvertEvent::ScrutinyRowTouched, 0},
    {"live refreshed", app::AdvertEvent::LiveRefreshed, 15},
    {"coupon results refreshed", app::AdvertEvent::CouponResultsRefreshed, 15},
};

TEST(AdvertPacing, EachEventShowsTheInterstitialAtItsOwnCount) {
  for (const auto& c : kPacing) {
    SCOPED_TRACE(c.label);
    platform::ScriptedAds ads;
    app::AppState appState;
    appState.ads = &ads;
    int shownAt = 0;
    for (int i = 1; i <= 40 && shownAt == 0; ++i)
      if (app::countAdvertEvent(appState, c.event)) shownAt = i;
    EXPECT_EQ(shownAt, c.countsToShow);
    // The show request is made without asking whether one is loaded.
    EXPECT_EQ(ads.count("show", platform::AdKind::Interstitial), c.countsToShow ? 1 : 0);
    EXPECT_EQ(appState.backs, c.countsToShow ? 0 : 40);
  }
}

TEST(AdvertPacing, UntestedEventsBringTheNextShowForward) {
  app::AppState appState;
  for (int i = 0; i < 3; ++i) app::countAdvertEvent(appState, app::AdvertEvent::ScrutinyRowTouched);
  EXPECT_FALSE(app::countAdvertEvent(appState, app::AdvertEvent::MenuCreated));  // 4
  // Without an advert service the counter still runs and resets.
  EXPECT_TRUE(app::countAdvertEvent(appState, app::AdvertEvent::MenuCreated));  // 5
  EXPECT_EQ(appState.backs, 0);
}

TEST_F(Adverts, AfterARewardFiveMoreMenuVisitsShowTheNext) {
  start();
  state().backs = 3;
  driver.ads().fire(platform::AdPhase::Rewarded, AdKind::RewardedVideo);
  int shownAt = 0;
  for (int i = 1; i <= 5; ++i)
    if (app::countAdvertEvent(state(), app::AdvertEvent::MenuCreated)) shownAt = i;
  EXPECT_EQ(shownAt, 5);
}

}  // namespace
}  // namespace mg::test
