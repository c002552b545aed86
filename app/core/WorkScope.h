#pragma once
// The app's own deferred work: timers and downloads that belong to the run
// rather than to one screen, and listeners the platform services keep (the
// advert service's handler). It is ended with the App, before the state and
// the data-server client it refers to: its timers and downloads are
// cancelled, and every callback it guarded does nothing from then on.
//
// Screens keep their own work on their scene (ui::Scene::after, guard); what
// must survive leaving a screen but not the App comes here.
#include <string_view>
#include <vector>

#include "app/core/Request.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace mg::app {

class WorkScope {
 public:
  WorkScope(platform::Loop& loop, DataServerClient& serverClient) : loop_(loop), serverClient_(serverClient) {}
  ~WorkScope() { end(); }
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;

  // Cancels what is pending; afterwards nothing more starts or runs.
  void end();
  bool ended() const { return lifetime_.ended(); }

  // A one-shot timer that runs only while the scope lasts (0 once ended).
  platform::TimerId after(platform::Millis delay, std::function<void()> fn);
  // A request to the data server whose listener runs only while the scope
  // lasts; the download is cancelled when the scope ends (an empty handle
  // once ended).
  RequestHandle request(const RequestPlan& plan, platform::DownloadListener listener = {});
  RequestHandle request(std::string_view code, std::string_view argument, std::string_view targetFile,
                        platform::DownloadListener listener = {});

  // For a callback handed to a service that outlives the App.
  template <class F>
  auto guard(F fn) const {
    return lifetime_.guard(std::move(fn));
  }

 private:
  platform::Loop& loop_;
  DataServerClient& serverClient_;
  platform::Lifetime lifetime_;
  std::vector<platform::TimerId> timers_;
  std::vector<RequestHandle> downloads_;
};

}  // namespace mg::app
