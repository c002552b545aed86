#pragma once
// The advert service: a banner, an interstitial and a rewarded video.
#include <functional>
#include <string>

namespace mg::platform {

enum class AdKind { Banner, Interstitial, RewardedVideo };

enum class AdPhase {
  Initialised,  // the service is ready to load adverts
  Loaded,       // an advert of the kind is ready to show
  Rewarded,     // the user watched a rewarded video to its end
  Closed,       // a full-screen advert was closed
  Failed,       // a load or a show did not happen
};

struct AdEvent {
  AdPhase phase = AdPhase::Initialised;
  AdKind kind = AdKind::Banner;
  std::string reason;  // Failed only: why, for diagnostics
};

// "init", "loaded", "reward", "closed" or "failed": for logs and test traces.
inline const char* describe(AdPhase phase) {
  switch (phase) {
    case AdPhase::Initialised:
      return "init";
    case AdPhase::Loaded:
      return "loaded";
    case AdPhase::Rewarded:
      return "reward";
    case AdPhase::Closed:
      return "closed";
    case AdPhase::Failed:
      return "failed";
  }
  return "?";
}

struct AdLoadOptions {
  bool userConsents = true;
  bool childSafe = true;
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init(const std::string& appId, std::function<void(const AdEvent&)> handler) = 0;
  virtual void load(AdKind kind, const std::string& unitId, const AdLoadOptions& options) = 0;
  virtual void show(AdKind kind) = 0;  // does nothing when none is loaded
  virtual void hide() = 0;             // hides the banner
  virtual bool isLoaded(AdKind kind) const = 0;
  // An interstitial or a rewarded video covers the screen until it is closed.
  virtual bool fullScreenOnShow() const = 0;
};

}  // namespace mg::platform
