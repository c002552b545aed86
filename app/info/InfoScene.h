#pragma once
// The information screen `info`: two bars of tabs over the selected jornada's
// document, one content at a time below them, and the panel back to the
// menu. It opens on no tab; every press of a tab redraws the bars with that
// tab marked and builds its content afresh from the document, which it only
// reads. It downloads nothing and shows no adverts.
#include <memory>
#include <string>

#include "app/core/AppContext.h"
#include "app/info/InfoContent.h"
#include "documents/tabs/StandingsTab.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneManager.h"

namespace mg::ui {
class Node;
}

namespace mg::app {

class SlidePanel;

class InfoScene : public ui::Scene {
 public:
  explicit InfoScene(AppContext& context);
  ~InfoScene() override;

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void show(ui::ScenePhase phase, const ui::SceneParams& params) override;
  void destroy() override;

  // The id of the marked tab; empty before the first press.
  const std::string& selectedTab() const { return selected_; }
  // What a press on the tab with this id does; an unknown id does nothing.
  void pressTab(const std::string& id);
  // Draws the background and both bars anew with the selected tab marked.
  void drawMenu();
  // Replaces the standings view without touching the bars.
  void loadInfo(StandingsView view);

 private:
  void build();
  void removeContent();
  void putContent(std::shared_ptr<ui::Node> content);
  std::shared_ptr<ui::Node> buildTab(const std::string& id);
  InfoContentEnv env();
  float width() const;
  float height() const;

  AppContext& context_;
  ui::Group* view_ = nullptr;
  std::string selected_;
  std::weak_ptr<ui::Node> bars_;
  std::weak_ptr<ui::Node> content_;
  std::unique_ptr<SlidePanel> panel_;
  bool shownOnce_ = false;
};

std::unique_ptr<ui::Scene> makeInfoScene(AppContext& context);
// The factory the scene manager registers under "info".
ui::SceneFactory infoSceneFactory(AppContext& context);

}  // namespace mg::app
