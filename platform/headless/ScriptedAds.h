#pragma once
// An advert service that records every call and fires the events the test asks
// for. "loaded" marks the kind as loaded; showing an interstitial or a rewarded
// video uses it up, as a real service does. A show with nothing loaded is
// recorded as not shown.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Ads.h"

namespace mg::platform {

class ScriptedAds : public Ads {
 public:
  struct Call {
    std::string what;  // "init", "load", "show", "hide"
    AdKind kind = AdKind::Banner;
    std::string id;    // the app id of "init", the unit id of "load"
    AdLoadOptions options;
    bool shown = false;  // for "show": whether something was loaded to show
  };

  void init(const std::string& appId, std::function<void(const AdEvent&)> handler) override;
  void load(AdKind kind, const std::string& unitId, const AdLoadOptions& options) override;
  void show(AdKind kind) override;
  void hide() override;
  bool isLoaded(AdKind kind) const override;
  // From a show that found one loaded until "closed" or "failed" is fired.
  bool fullScreenOnShow() const override { return fullScreen_; }

  // Fires an event at the app's handler; false when init() has not given one.
  bool fire(AdPhase phase, AdKind kind = AdKind::Banner);
  void setLoaded(AdKind kind, bool loaded) { loaded_[kind] = loaded; }

  bool initialised() const { return initialised_; }
  const std::string& appId() const { return appId_; }
  const std::vector<Call>& calls() const { return calls_; }
  // How many calls of one kind ("load", "show"...) concern an advert kind.
  int count(const std::string& what, AdKind kind) const;
  int shownCount(AdKind kind) const;
  bool bannerVisible() const { return bannerVisible_; }
  void clearCalls() { calls_.clear(); }

 private:
  bool initialised_ = false;
  std::string appId_;
  std::function<void(const AdEvent&)> handler_;
  std::map<AdKind, bool> loaded_;
  bool bannerVisible_ = false;
  bool fullScreen_ = false;
  std::vector<Call> calls_;
};

}  // namespace mg::platform
