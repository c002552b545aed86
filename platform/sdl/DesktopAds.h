#pragma once
// Adverts on the desktop: a stand-in that behaves like the phone's advert
// service and draws placeholders on the stage's top layer.
//
// init() reports "init"; load() reports "loaded" a moment later (or "failed"
// for an empty unit id). The banner is a strip along the bottom edge until
// hide(); the interstitial covers the screen until its "Cerrar" button is
// pressed ("closed"); the rewarded video counts down, then reports "reward"
// and "closed". Interstitial and video are used up by showing them; every
// event reaches the handler on the loop, never inside the call that caused it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Loop.h"

namespace mg::ui {
struct Ui;
class Node;
class Text;
}  // namespace mg::ui

namespace mg::platform::sdl {

class DesktopAds : public Ads {
 public:
  explicit DesktopAds(ui::Ui& ui, Millis loadDelay = 300, int videoSeconds = 5);
  ~DesktopAds() override;

  void init(const std::string& appId, std::function<void(const AdEvent&)> handler) override;
  void load(AdKind kind, const std::string& unitId, const AdLoadOptions& options) override;
  void show(AdKind kind) override;
  void hide() override;
  bool isLoaded(AdKind kind) const override;
  bool fullScreenOnShow() const override { return fullScreenShown(); }

  bool bannerShown() const { return !banner_.expired(); }
  bool fullScreenShown() const { return !fullScreen_.expired(); }

 private:
  void report(AdEvent event);
  void showBanner();
  void showFullScreen(AdKind kind);
  void closeFullScreen(AdKind kind, bool rewarded);

  ui::Ui& ui_;
  Millis loadDelay_;
  int videoSeconds_;
  std::function<void(const AdEvent&)> handler_;
  std::map<AdKind, bool> loaded_;
  std::map<AdKind, std::string> units_;
  std::weak_ptr<ui::Node> banner_;
  std::weak_ptr<ui::Node> fullScreen_;
  TimerId countdown_ = 0;
  int secondsLeft_ = 0;
  ui::Text* countdownText_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace mg::platform::sdl
