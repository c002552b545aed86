#pragma once
// Everything a screen works with, handed to each screen's factory: the app
// state, the platform services, the display services, the data server and
// the App's own scope for work that outlives a screen but not the App.
#include "app/core/AppState.h"
#include "app/core/BuildSettings.h"
#include "app/core/Request.h"
#include "app/core/WorkScope.h"
#include "platform/Platform.h"

namespace mg::ui {
struct Ui;
}

namespace mg::app {

struct AppContext {
  AppState& state;
  platform::Services& services;
  ui::Ui& ui;
  DataServerClient& serverClient;
  const BuildSettings& settings;
  WorkScope& work;
};

}  // namespace mg::app
