#pragma once
// What every app screen test starts from: the headless driver with the app
// state and context the screens are built with (AppOnDriver); and stand-ins
// for the screens the screen under test switches to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/headless/AppOnDriver.h"

namespace mg::app::testing {

// A screen the screen under test switches to, standing in for the real one:
// it only says that it is on show, when made and, if asked, each time it
// comes back.
class StandInScene : public ui::Scene {
 public:
  enum class Marks { WhenMade, EveryShow };
  StandInScene(std::string escena, AppState& state, Marks marks = Marks::WhenMade)
      : escena_(std::move(escena)), state_(state), marks_(marks) {}
  void create(ui::Group&, const ui::SceneParams&) override { state_.escena = escena_; }
  void show(ui::ScenePhase phase, const ui::SceneParams&) override {
    if (marks_ == Marks::EveryShow && phase == ui::ScenePhase::Will) state_.escena = escena_;
  }

 private:
  std::string escena_;
  AppState& state_;
  Marks marks_;
};

class ScreenTest : public ::testing::Test, protected test::AppOnDriver {
 protected:
  struct Options {
    float contentHeight = 480;
    // Whether the app state is given the scripted ad service.
    bool ads = true;
  };

  explicit ScreenTest(Options options) : AppOnDriver(test::DriverOptions{320, options.contentHeight, {}, false}) {
    if (options.ads) state.ads = &driver.ads();
  }
  ScreenTest() : ScreenTest(Options{}) {}

  void registerStandIn(const std::string& name, StandInScene::Marks marks = StandInScene::Marks::WhenMade) {
    driver.scenes().registerScene(name,
                                  [this, name, marks] { return std::make_unique<StandInScene>(name, state, marks); });
  }
};

}  // namespace mg::app::testing
