#include "platform/sdl/DesktopAds.h"

#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::platform::sdl {


DesktopAds::DesktopAds(ui::Ui& ui, Millis loadDelay, int videoSeconds)
    : ui_(ui), loadDelay_(loadDelay), videoSeconds_(videoSeconds), alive_(std::make_shared<bool>(true)) {}

DesktopAds::~DesktopAds() {
  *alive_ = false;
  if (countdown_) ui_.loop.cancel(countdown_);
  if (auto b = banner_.lock()) b->removeSelf();
  if (auto f = fullScreen_.lock()) f->removeSelf();
}

void DesktopAds::report(AdEvent event) {
  // Events come later, on the loop, as they do from a real advert service.
  ui_.loop.post([this, alive = alive_, event = std::move(event)] {
    if (*alive && handler_) handler_(event);
  });
}

void DesktopAds::init(const std::string&, std::function<void(const AdEvent&)> handler) {
  handler_ = std::move(handler);
  report({AdPhase::Initialised, AdKind::Banner, ""});
}

void DesktopAds::load(AdKind kind, const std::string& unitId, const AdLoadOptions&) {
  if (unitId.empty()) {
    report({AdPhase::Failed, kind, "no advert unit"});
    return;
  }
  units_[kind] = unitId;
  ui_.loop.after(loadDelay_, [this, alive = alive_, kind] {
    if (!*alive) return;
    loaded_[kind] = true;
    if (handler_) handler_(AdEvent{AdPhase::Loaded, kind, ""});
  });
}

bool DesktopAds::isLoaded(AdKind kind) const {
  auto it = loaded_.find(kind);
  return it != loaded_.end() && it->second;
}

void DesktopAds::show(AdKind kind) {
  if (!isLoaded(kind)) return;
  if (kind == AdKind::Banner) {
    showBanner();
  } else if (fullScreen_.expired()) {
    loaded_[kind] = false;
    showFullScreen(kind);
  }
}

void DesktopAds::hide() {
  if (auto b = banner_.lock()) b->removeSelf();
}

void DesktopAds::showBanner() {
  if (!banner_.expired()) return;
  const float w = ui_.stage.contentWidth(), h = ui_.stage.contentHeight();
  auto& strip = ui_.stage.topLayer().add<ui::Group>("ad banner");
  strip.y = h - 50;
  auto& bg = strip.add<ui::Rect>(w, 50);
  bg.anchorX = bg.anchorY = 0;
  bg.gradient = ui::Gradient{ui::Color::rgb(0.98f, 0.93f, 0.70f), ui::Color::rgb(0.93f, 0.80f, 0.40f)};
  bg.strokeWidth = 1;
  bg.strokeColor = ui::Color::rgb(0.75f, 0.6f, 0.2f);
  auto& tag = strip.add<ui::Rect>(24, 14, ui::Color::rgb(0.75f, 0.55f, 0.1f));
  tag.anchorX = tag.anchorY = 0;
  tag.x = 4;
  tag.y = 4;
  tag.cornerRadius = 3;
  auto& tagText = strip.add<ui::Text>(ui_.fonts, "Ad", ui::TextStyle{{"default", 9, true}, ui::Color::white()});
  tagText.x = 16;
  tagText.y = 11;
  auto& title = strip.add<ui::Text>(ui_.fonts, "Anuncio de prueba",
                                    ui::TextStyle{{"default", 15, true}, ui::Color::rgb(0.35f, 0.25f, 0.05f)});
  title.x = w / 2;
  title.y = 19;
  auto& unit = strip.add<ui::Text>(ui_.fonts, units_[AdKind::Banner],
                                   ui::TextStyle{{"default", 9, false}, ui::Color::rgb(0.45f, 0.35f, 0.1f)});
  unit.x = w / 2;
  unit.y = 37;
  banner_ = strip.weak();
}

void DesktopAds::showFullScreen(AdKind kind) {
  const float w = ui_.stage.contentWidth(), h = ui_.stage.contentHeight();
  bool video = kind == AdKind::RewardedVideo;
  auto& layer = ui_.stage.topLayer().add<ui::Group>(video ? "ad video" : "ad interstitial");
  layer.modal = true;
  auto& shade = layer.add<ui::Rect>(w, h);
  shade.anchorX = shade.anchorY = 0;
  shade.gradient = video ? ui::Gradient{ui::Color::rgb(0.08f, 0.1f, 0.2f), ui::Color::rgb(0.2f, 0.1f, 0.3f)}
                         : ui::Gradient{ui::Color::rgb(0.15f, 0.35f, 0.6f), ui::Color::rgb(0.05f, 0.15f, 0.3f)};
  shade.hitTestable = true;
  shade.setTouchHandler([](const ui::TouchEvent&) { return true; });
  auto& card = layer.add<ui::Rect>(w - 60, 160, ui::Color::rgb(1, 1, 1, 0.12f));
  card.x = w / 2;
  card.y = h / 2 - 40;
  card.cornerRadius = 14;
  auto& title = layer.add<ui::Text>(ui_.fonts, video ? "Vídeo con recompensa" : "Anuncio de prueba",
                                    ui::TextStyle{{"default", 20, true}, ui::Color::white()});
  title.x = w / 2;
  title.y = h / 2 - 80;
  auto& unit = layer.add<ui::Text>(ui_.fonts, units_[kind],
                                   ui::TextStyle{{"default", 10, false}, ui::Color::rgb(0.8f, 0.85f, 0.95f)});
  unit.x = w / 2;
  unit.y = h / 2 - 55;
  fullScreen_ = layer.weak();
  if (video) {
    secondsLeft_ = videoSeconds_;
    auto& count = layer.add<ui::Text>(ui_.fonts, "",
                                      ui::TextStyle{{"default", 16, false}, ui::Color::white(), ui::TextAlign::Center});
    count.x = w / 2;
    count.y = h / 2 - 10;
    countdownText_ = &count;
    auto update = [this] {
      countdownText_->setText("Recompensa en " + std::to_string(secondsLeft_) + " s");
    };
    update();
    countdown_ = ui_.loop.every(1000, [this, alive = alive_, update] {
      if (!*alive) return;
      if (--secondsLeft_ > 0) {
        update();
        return;
      }
      ui_.loop.cancel(countdown_);
      countdown_ = 0;
      closeFullScreen(AdKind::RewardedVideo, true);
    });
    return;
  }
  ui::ButtonOptions close;
  close.name = "ad close";
  close.label = "Cerrar";
  close.font = {"default", 16, true};
  close.labelColor = ui::Color::rgb(0.1f, 0.2f, 0.4f);
  close.labelOverColor = ui::Color::rgb(0.8f, 0.1f, 0.1f);
  close.fill = ui::Color::white();
  close.overFill = ui::Color::rgb(0.85f, 0.88f, 0.95f);
  close.cornerRadius = 8;
  close.width = 120;
  close.height = 36;
  close.onRelease = [this, alive = alive_] {
    if (*alive) closeFullScreen(AdKind::Interstitial, false);
  };
  auto& button = layer.add<ui::Button>(ui_, close);
  button.x = w / 2;
  button.y = h / 2 + 10;
}

void DesktopAds::closeFullScreen(AdKind kind, bool rewarded) {
  countdownText_ = nullptr;
  if (auto f = fullScreen_.lock()) f->removeSelf();
  if (rewarded) report({AdPhase::Rewarded, kind, ""});
  report({AdPhase::Closed, kind, ""});
}

}  // namespace mg::platform::sdl
