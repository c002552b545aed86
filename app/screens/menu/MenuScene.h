#pragma once
// The main menu, the hub of the app: the selected jornada and its jackpot, the
// jornada picker, and the four ways into the app. Built afresh on every visit;
// each creation counts for the interstitial pacing and shows the banner, and
// with connectivity refreshes the selected and the current jornada.
#include <memory>

#include "app/core/AppContext.h"
#include "app/screens/menu/MenuRequests.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneManager.h"

namespace mg::ui {
class Text;
}

namespace mg::app {

// The four buttons and the screens they lead to.
struct MenuDestination {
  const char* label;
  const char* scene;
};
inline constexpr MenuDestination kMenuDestinations[] = {
    {"Información de la jornada", "info"},
    {"Tus Quinielas", "quini"},
    {"Hoy en directo", "live"},
    {"Escrutador", "escruta"},
};

class MenuScene : public ui::Scene {
 public:
  MenuScene(AppContext& context, std::shared_ptr<MenuRequests> requests);

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void hide(ui::ScenePhase phase) override;
  void destroy() override;

  // Opens the jornada picker, as "Seleccionar jornada" does; nothing while it is open.
  void openPicker();

 private:
  void build(ui::Group& view);
  void showJornada(const JornadaDocument& document);

  AppContext& context_;
  // The banner is hidden through the service itself: the scene may be
  // destroyed while the app around it is being torn down.
  platform::Ads& ads_;
  std::shared_ptr<MenuRequests> requests_;
  ui::Text* selected_ = nullptr;
  ui::Text* jackpot_ = nullptr;
  std::weak_ptr<ui::Node> picker_;
};

// The menu's factory for the scene manager; the requests and the menu's
// jornada number it shares between visits live as long as the factory.
ui::SceneFactory menuSceneFactory(AppContext& context);

}  // namespace mg::app
