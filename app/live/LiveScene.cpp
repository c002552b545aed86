#include "app/live/LiveScene.h"

#include <string>

#include "app/core/AdvertPacing.h"
#include "app/core/ObtainDocument.h"
#include "app/core/Outcome.h"
#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"
#include "app/data/Requests.h"
#include "app/live/LiveList.h"
#include "app/live/LiveRows.h"
#include "app/live/LiveTexts.h"
#include "app/screens/menu/HintLine.h"
#include "app/screens/menu/SwitchScreen.h"
#include "documents/LiveDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kBarHeight = 40;
constexpr float kListTop = 2 * kBarHeight;
constexpr ui::Color kHeaderBar = ui::Color::rgb(0.1f, 0.16f, 0.27f);
constexpr ui::Color kToolBar = ui::Color::rgb(0.84f, 0.88f, 0.93f);
constexpr ui::Color kToolText = ui::Color::rgb(0.15f, 0.2f, 0.3f);
constexpr ui::Color kOfflineText = ui::Color::rgb(0.7f, 0.1f, 0.1f);
constexpr float kRefreshSize = 32;
constexpr float kToolMargin = 6;

}  // namespace

LiveScene::LiveScene(AppContext& context) : context_(context) {}

float LiveScene::width() const {
  return context_.state.W > 0 ? static_cast<float>(context_.state.W) : context_.ui.stage.contentWidth();
}

float LiveScene::height() const {
  return context_.state.H > 0 ? static_cast<float>(context_.state.H) : context_.ui.stage.contentHeight();
}

void LiveScene::create(ui::Group& view, const ui::SceneParams&) {
  context_.state.escena = std::string(kLiveScene);
  build(view);
}

void LiveScene::show(ui::ScenePhase phase, const ui::SceneParams&) {
  // A hidden screen has lost its content; should it be shown again without
  // being built anew, it starts over as a fresh screen would.
  if (phase != ui::ScenePhase::Will || view().childCount() > 0) return;
  context_.state.escena = std::string(kLiveScene);
  build(view());
}

void LiveScene::build(ui::Group& view) {
  auto& ui = context_.ui;
  const float w = width();

  auto& header = view.add<ui::Rect>(w, kBarHeight, kHeaderBar);
  header.name = "header";
  header.anchorX = header.anchorY = 0;

  auto& title = view.add<ui::Text>(
      ui.fonts, std::string(kLiveTitle),
      ui::TextStyle{ui::Font{"default", 16, true}, ui::Color::white(), ui::TextAlign::Center});
  title.x = w / 2;
  title.y = kBarHeight / 2;

  ui::ButtonOptions back;
  back.label = std::string(kLiveBack);
  back.font = ui::Font{"default", 22, true};
  back.labelColor = ui::Color::white();
  back.labelOverColor = ui::Color::white();
  back.width = 40;
  back.height = kBarHeight;
  // At the start of the touch, not at its end.
  back.onPress = [&ui] { switchScreen(ui, "menu"); };
  auto& backButton = view.add<ui::Button>(ui, std::move(back));
  backButton.x = 20;
  backButton.y = kBarHeight / 2;

  auto& toolbar = view.add<ui::Rect>(w, kBarHeight, kToolBar);
  toolbar.name = "toolbar";
  toolbar.anchorX = toolbar.anchorY = 0;
  toolbar.y = kBarHeight;

  ui::ButtonOptions refresh;
  refresh.defaultImage = std::string(kLiveRefreshImage);
  refresh.width = kRefreshSize;
  refresh.height = kRefreshSize;
  refresh.onRelease = [this] { updateQuin(); };
  refresh_ = &view.add<ui::Button>(ui, std::move(refresh));
  refresh_->x = w / 2;
  refresh_->y = kBarHeight * 1.5f;

  // Until the first list, the free area says how to get one.
  hint_ = addHintLine(ui, view, std::string(kLiveHint), kListTop + 60).weak();
}

void LiveScene::updateQuin() {
  if (!refresh_ || refreshing_) return;
  auto& ui = context_.ui;
  refreshing_ = true;
  refresh_->visible = false;
  removeBusyText();
  removeUpdatedLine();
  removeOffline();

  busy_ = &view().add<ui::Text>(
      ui.fonts, std::string(kLiveBusyText),
      ui::TextStyle{ui::Font{"default", 12, true}, kToolText, ui::TextAlign::Center});
  busy_->name = "busy";
  busy_->x = width() / 2;
  busy_->y = kBarHeight * 1.5f;

  countAdvertEvent(context_.state, AdvertEvent::LiveRefreshed);

  // Always asked for; offline, the copy of the last download is shown with
  // its own time, and the bar says that it could not be renewed. Guarded as
  // well as cancelled: the screen may be gone by the time it ends.
  pending_ = obtainDocument<LiveDocument>(
      context_.services.files, downloadsThrough(context_.serverClient), todayLiveRequest(), &loadLiveFile,
      ObtainOptions{false, true},
      guard([this](Obtained<LiveDocument> obtained) {
        finishRefresh();
        if (obtained.document) {
          rebuildList(*obtained.document);
          if (obtained.from == DocumentFrom::CacheAfterFailure) showOffline();
          return;
        }
        switch (obtained.missing) {
          case DocumentMissing::CacheUnreadable:
            showOffline();
            break;
          case DocumentMissing::NotDownloaded:
            showOffline();
            showError(kLiveNotDownloaded);
            break;
          case DocumentMissing::NoDocument:
            showError(kLiveUnavailable);
            break;
          case DocumentMissing::NoSuchNumber:
          case DocumentMissing::Offline:
          case DocumentMissing::ArrivedUnreadable:
            break;
        }
      }));
}

void LiveScene::finishRefresh() {
  pending_ = RequestHandle();
  refreshing_ = false;
  removeBusyText();
  if (refresh_) refresh_->visible = true;
}

void LiveScene::rebuildList(const LiveDocument& document) {
  auto plan = planLiveList(document);
  const auto updatedLine = plan.updatedLine;
  if (auto old = list_.lock()) old->removeSelf();
  if (auto hint = hint_.lock()) hint->removeSelf();
  auto list = makeLiveList(context_.ui, LiveListFrame{0, kListTop, width(), height() - kListTop},
                           std::move(plan));
  list_ = list->weak();
  // Beneath the bars, so nothing of the list ever covers them.
  view().insert(list, 0);

  if (!updatedLine) return;
  auto& ui = context_.ui;
  updated_ = &view().add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", 10, false}, kToolText});
  updated_->name = "updated";
  updated_->anchorX = 0;
  updated_->x = kToolMargin;
  updated_->y = kBarHeight * 1.5f;
  // On one line left of the refresh button, smaller where it is long.
  ui::fitTextNode(ui.fonts, *updated_, *updatedLine, 10, sideWidth(), 6);
}

float LiveScene::sideWidth() const { return width() / 2 - kRefreshSize / 2 - 2 * kToolMargin; }

void LiveScene::showOffline() {
  removeOffline();
  auto& ui = context_.ui;
  offline_ = &view().add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", 11, true}, kOfflineText});
  offline_->name = "offline";
  offline_->anchorX = 1;
  offline_->x = width() - kToolMargin;
  offline_->y = kBarHeight * 1.5f;
  ui::fitTextNode(ui.fonts, *offline_, kLiveOffline, 11, sideWidth(), 6);
}

void LiveScene::removeOffline() {
  if (offline_) offline_->removeSelf();
  offline_ = nullptr;
}

void LiveScene::removeBusyText() {
  if (busy_) busy_->removeSelf();
  busy_ = nullptr;
}

void LiveScene::removeUpdatedLine() {
  if (updated_) updated_->removeSelf();
  updated_ = nullptr;
}

void LiveScene::showError(std::string_view text) {
  context_.ui.alerts.show(std::string(kLiveErrorTitle), std::string(text), {std::string(kLiveOk)});
}

void LiveScene::hide(ui::ScenePhase phase) {
  if (phase == ui::ScenePhase::Will) {
    pending_.cancel();
    return;
  }
  // Nothing of a left screen stays: the refresh cancelled above ends here,
  // and the whole view goes with it.
  view().removeAllChildren();
  refreshing_ = false;
  refresh_ = nullptr;
  busy_ = nullptr;
  updated_ = nullptr;
  offline_ = nullptr;
  list_.reset();
}

void LiveScene::destroy() { pending_.cancel(); }

std::unique_ptr<ui::Scene> makeLiveScene(AppContext& context) { return std::make_unique<LiveScene>(context); }

ui::SceneFactory liveSceneFactory(AppContext& context) {
  return [&context]() -> std::unique_ptr<ui::Scene> { return makeLiveScene(context); };
}

}  // namespace mg::app
