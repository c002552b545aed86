#pragma once
// What the app does with the advert service's events (the service is started
// on Android only). "init" loads the banner and the interstitial at once and
// the rewarded video 6000 ms later; a reward is kept for the column export and
// sets the pacing counter back. The delayed load is the App's work: it does
// not happen once the App has gone.
#include "app/core/AppState.h"
#include "app/core/WorkScope.h"
#include "platform/Ads.h"
#include "platform/Loop.h"

namespace mg::app {

inline constexpr platform::Millis kRewardedVideoDelayMs = 6000;

void handleAdvertEvent(AppState& app, WorkScope& work, const platform::AdEvent& event);

}  // namespace mg::app
