#include "app/coupon/BetTypeRefresh.h"

#include "app/data/Requests.h"

namespace mg::app {

namespace {

constexpr platform::Millis kBetTypeRefreshDelay = 1000;

}  // namespace

void refreshBetTypeTableOnce(AppContext& context, std::function<void(RequestHandle)> keep) {
  AppState& app = context.state;
  if (app.betTypeTableAsked() || !app.isInternet) return;
  app.markBetTypeTableAsked();
  WorkScope& work = context.work;
  work.after(kBetTypeRefreshDelay, [&work, keep = std::move(keep)] {
    RequestHandle handle = work.request(betTypeTableRequest());
    if (keep) keep(handle);
  });
}

}  // namespace mg::app
