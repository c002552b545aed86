#pragma once
// One run of the app over the platform and display services a front end (or
// a test) provides: the app state, the data-server client, the context every
// screen gets, the registered screens and the start-up.
#include <memory>

#include "app/core/AppContext.h"
#include "app/core/BuildSettings.h"
#include "app/core/Request.h"
#include "app/shell/ContentArea.h"
#include "app/shell/Startup.h"
#include "platform/Platform.h"

namespace mg::ui {
struct Ui;
}

namespace mg::app {

class App {
 public:
  // Chooses the content area from the device and gives it to the stage, and
  // registers every screen; nothing runs before start().
  App(platform::Services& services, ui::Ui& ui, BuildSettings settings);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  void start() { startup_.run(); }

  const ContentArea& contentArea() const { return startup_.contentArea(); }
  AppState& state() { return state_; }
  AppContext& context() { return context_; }
  Startup& startup() { return startup_; }
  const BuildSettings& settings() const { return settings_; }

 private:
  BuildSettings settings_;
  AppState state_;
  DataServerClient serverClient_;
  // Ended before the state and the client it refers to.
  WorkScope work_;
  AppContext context_;
  Startup startup_;
};

}  // namespace mg::app
