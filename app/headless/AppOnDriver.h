#pragma once
// The headless driver with what the app's screens are built from: an app
// state downloading from a port where nothing listens, the data server client
// and the context, all on the driver's services. Screen tests, screenshot
// tools and screen benchmarks stand on it.
#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "platform/headless/driver/Driver.h"

namespace mg::test {

struct AppOnDriver {
  explicit AppOnDriver(const DriverOptions& options)
      : driver(options),
        services(driver.services()),
        serverClient(driver.http(), driver.device(), state),
        work(services.loop, serverClient),
        context{state, services, driver.ui(), serverClient, settings, work} {
    state.downloadURL = "http://127.0.0.1:1/default.aspx?a=1&id=";
  }

  Driver driver;
  app::AppState state;
  app::BuildSettings settings;
  platform::Services services;
  app::DataServerClient serverClient;
  app::WorkScope work;
  app::AppContext context;
};

}  // namespace mg::test
