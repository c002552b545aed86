#include "app/shell/AdvertHandler.h"

namespace mg::app {

namespace {

// Every load states the user's consent and asks for child-safe adverts.
constexpr platform::AdLoadOptions kLoadOptions{true, true};

}  // namespace

void handleAdvertEvent(AppState& app, WorkScope& work, const platform::AdEvent& event) {
  if (event.phase == platform::AdPhase::Initialised) {
    if (!app.ads) return;
    app.ads->load(platform::AdKind::Banner, app.bannerUnitID, kLoadOptions);
    app.ads->load(platform::AdKind::Interstitial, app.interstitialUnitID, kLoadOptions);
    // The scope ends with the App, before the state it refers to.
    work.after(kRewardedVideoDelayMs, [&app] {
      if (app.ads) app.ads->load(platform::AdKind::RewardedVideo, app.rewardedVideoID, kLoadOptions);
    });
  } else if (event.phase == platform::AdPhase::Rewarded) {
    app.setExportRewarded(true);
    app.backs = 0;
  } else if (event.phase == platform::AdPhase::Closed && event.kind == platform::AdKind::RewardedVideo) {
    // A video is shown once; the next export needs the next one loaded.
    if (app.ads) app.ads->load(platform::AdKind::RewardedVideo, app.rewardedVideoID, kLoadOptions);
  }
}

}  // namespace mg::app
