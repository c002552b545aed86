#include "platform/headless/ScriptedAds.h"

namespace mg::platform {

void ScriptedAds::init(const std::string& appId, std::function<void(const AdEvent&)> handler) {
  initialised_ = true;
  appId_ = appId;
  handler_ = std::move(handler);
  calls_.push_back(Call{"init", AdKind::Banner, appId, {}, false});
}

void ScriptedAds::load(AdKind kind, const std::string& unitId, const AdLoadOptions& options) {
  calls_.push_back(Call{"load", kind, unitId, options, false});
}

void ScriptedAds::show(AdKind kind) {
  const bool shown = isLoaded(kind);
  calls_.push_back(Call{"show", kind, "", {}, shown});
  if (!shown) return;
  if (kind == AdKind::Banner) {
    bannerVisible_ = true;
  } else {
    loaded_[kind] = false;
    fullScreen_ = true;
  }
}

void ScriptedAds::hide() {
  bannerVisible_ = false;
  calls_.push_back(Call{"hide", AdKind::Banner, "", {}, false});
}

bool ScriptedAds::isLoaded(AdKind kind) const {
  auto it = loaded_.find(kind);
  return it != loaded_.end() && it->second;
}

bool ScriptedAds::fire(AdPhase phase, AdKind kind) {
  if (phase == AdPhase::Loaded) loaded_[kind] = true;
  if ((phase == AdPhase::Closed || phase == AdPhase::Failed) && kind != AdKind::Banner) fullScreen_ = false;
  if (!handler_) return false;
  // A copy: the handler may initialise the service again.
  auto handler = handler_;
  handler(AdEvent{phase, kind, phase == AdPhase::Failed ? "scripted failure" : ""});
  return true;
}

int ScriptedAds::count(const std::string& what, AdKind kind) const {
  int n = 0;
  for (const Call& c : calls_) {
    if (c.what == what && c.kind == kind) ++n;
  }
  return n;
}

int ScriptedAds::shownCount(AdKind kind) const {
  int n = 0;
  for (const Call& c : calls_) {
    if (c.what == "show" && c.kind == kind && c.shown) ++n;
  }
  return n;
}

}  // namespace mg::platform
