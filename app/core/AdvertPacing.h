#pragma once
// Interstitial pacing with backs. Screens count these events, each adding 1;
// some then test the counter and, past their limit, set it back to 0 and show
// the interstitial in the same step, without asking whether one is loaded.
// A reward sets the counter back too (AdvertHandler).
//
// Kept in this header so that every screen library can count events without
// linking the start-up, which itself links the screens to register them.
#include <array>
#include <optional>

#include "app/core/AppState.h"
#include "platform/Ads.h"

namespace mg::app {

enum class AdvertEvent {
  MenuCreated,             // the main menu is built (on every visit)
  ScrutinyCreated,         // the scrutinizer screen is built
  ScrutinyFileOpened,      // a scrutiny run opens its column file
  ScrutinyRowTouched,      // a row of the scrutiny result opens its detail
  LiveRefreshed,           // the live results are refreshed
  CouponResultsRefreshed,  // the results on the coupon are refreshed
};

struct AdvertPacingRule {
  AdvertEvent event;
  std::optional<int> showAbove;  // nothing: counted, never tested
};

inline constexpr std::array<AdvertPacingRule, 6> kAdvertPacing{{
    {AdvertEvent::MenuCreated, 4},
    {AdvertEvent::ScrutinyCreated, 4},
    {AdvertEvent::ScrutinyFileOpened, std::nullopt},
    {AdvertEvent::ScrutinyRowTouched, std::nullopt},
    {AdvertEvent::LiveRefreshed, 14},
    {AdvertEvent::CouponResultsRefreshed, 14},
}};

inline std::optional<int> advertLimit(AdvertEvent event) {
  for (const auto& rule : kAdvertPacing)
    if (rule.event == event) return rule.showAbove;
  return std::nullopt;
}

// Counts one event; true when it showed the interstitial.
inline bool countAdvertEvent(AppState& app, AdvertEvent event) {
  app.backs += 1;
  const auto limit = advertLimit(event);
  if (!limit || app.backs <= *limit) return false;
  app.backs = 0;
  if (app.ads) app.ads->show(platform::AdKind::Interstitial);
  return true;
}

}  // namespace mg::app
