#pragma once
// The live results screen `live`: today's matches with their state and score
// from live.json. It loads nothing by itself; each press of the refresh
// button fetches the document anew ("mgl" "0") and, when it arrives, builds
// the list again. "<" leads back to the menu. Leaving the screen cancels a
// refresh still under way, so its end has no effect.
#include <memory>

#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneManager.h"

namespace mg::ui {
class Button;
class Text;
}  // namespace mg::ui

namespace mg::app {

class LiveDocument;

class LiveScene : public ui::Scene {
 public:
  explicit LiveScene(AppContext& context);

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void show(ui::ScenePhase phase, const ui::SceneParams& params) override;
  void hide(ui::ScenePhase phase) override;
  void destroy() override;

  // The refresh, run at the end of a touch on the refresh button; nothing
  // while a refresh is under way (the button is hidden then).
  void updateQuin();
  bool refreshing() const { return refreshing_; }

 private:
  void build(ui::Group& view);
  void finishRefresh();
  void rebuildList(const LiveDocument& document);
  void removeBusyText();
  void removeUpdatedLine();
  // "Sin conexión" in the bar after a refresh that could not reach the
  // server, until the next refresh.
  void showOffline();
  void removeOffline();
  void showError(std::string_view text);
  float width() const;
  // The room in the second bar on either side of the refresh button.
  float sideWidth() const;
  float height() const;

  AppContext& context_;
  RequestHandle pending_;
  bool refreshing_ = false;  // a refresh is under way: its button is hidden
  ui::Button* refresh_ = nullptr;
  ui::Text* busy_ = nullptr;
  ui::Text* updated_ = nullptr;
  ui::Text* offline_ = nullptr;
  std::weak_ptr<ui::Node> list_;
  std::weak_ptr<ui::Node> hint_;  // the empty screen's hint, until the first list
};

std::unique_ptr<ui::Scene> makeLiveScene(AppContext& context);
// The factory the scene manager registers under "live".
ui::SceneFactory liveSceneFactory(AppContext& context);

}  // namespace mg::app
