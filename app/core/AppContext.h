#pragma once
// Everything a screen works with, handed to each screen's factory: the app
// state, the platform services, the display services and the data server.
#include "app/core/AppState.h"
#include "app/core/BuildSettings.h"
#include "app/core/Request.h"
#include "platform/Platform.h"

namespace mg::ui {
struct Ui;
}

namespace mg::app {

struct AppContext {
  AppState& state;
  platform::Services& services;
  ui::Ui& ui;
  DataServerClient& server;
  const BuildSettings& settings;
};

}  // namespace mg::app
