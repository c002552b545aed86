#include "app/shell/Screens.h"

#include <array>

#include "app/coupon/CouponScreens.h"
#include "app/coupon/export/ColumnExport.h"
#include "app/info/InfoScene.h"
#include "app/live/LiveScene.h"
#include "app/saved/SavedScreens.h"
#include "app/screens/menu/MenuScene.h"
#include "app/scrutiny/DetailOverlay.h"
#include "app/scrutiny/ScrutinyScene.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

// A screen's factory maker: called once per run with the context; what it
// returns builds the screen afresh on every visit.
using ScreenFactoryMaker = ui::SceneFactory (*)(AppContext&);

struct ScreenEntry {
  const char* name;
  ScreenFactoryMaker makeFactory;
};

// Wraps a screen maker that takes the context into a scene factory.
template <std::unique_ptr<ui::Scene> (*Make)(AppContext&)>
ui::SceneFactory factoryOf(AppContext& context) {
  return [&context] { return Make(context); };
}

// One line per screen; a screen that is not listed is simply not reachable.
const std::array kScreens{
    ScreenEntry{"menu", &menuSceneFactory},
    ScreenEntry{"quini", &quiniSceneWithExport},
    ScreenEntry{"selquin", &factoryOf<&makeSelquinScene>},
    ScreenEntry{"getfile", &factoryOf<&makeSaveDialogScene>},
    ScreenEntry{"tusquin", &factoryOf<&makeSavedListScene>},
    ScreenEntry{"info", &infoSceneFactory},
    ScreenEntry{"live", &liveSceneFactory},
    ScreenEntry{"escruta", &escrutaSceneFactory},
    ScreenEntry{"resul", &detailOverlayFactory},
};

}  // namespace

void registerScreens(AppContext& context) {
  for (const auto& entry : kScreens) context.ui.scenes.registerScene(entry.name, entry.makeFactory(context));
}

}  // namespace mg::app
