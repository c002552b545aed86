#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/driver/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace mg::test {
namespace {

using ui::Group;
using ui::SceneParams;
using ui::ScenePhase;

// Writes every hook it receives into a shared log as "name.hook".
class RecordingScene : public ui::Scene {
 public:
  RecordingScene(std::string name, std::vector<std::string>& log, std::shared_ptr<int> alive)
      : name_(std::move(name)), log_(log), alive_(std::move(alive)) {}
  void create(Group& view, const SceneParams& params) override {
    log_.push_back(name_ + ".create");
    if (auto* w = params.get<std::vector<std::string>>("winner")) received = *w;
    view.add<ui::Text>(fonts_, "title " + name_).name = "title";
    ui::ButtonOptions b;
    b.label = "go " + name_;
    b.onRelease = [this] {
      if (onButton) onButton(*this);
    };
    auto& btn = view.add<ui::Button>(ui(), b);
    btn.x = 160;
    btn.y = 240;
  }
  void show(ScenePhase p, const SceneParams&) override {
    log_.push_back(name_ + (p == ScenePhase::Will ? ".show.will" : ".show.did"));
  }
  void hide(ScenePhase p) override {
    log_.push_back(name_ + (p == ScenePhase::Will ? ".hide.will" : ".hide.did"));
  }
  void destroy() override {
    log_.push_back(name_ + ".destroy");
    if (onDestroy) onDestroy();
  }

  std::function<void(RecordingScene&)> onButton;
  std::function<void()> onDestroy;
  std::vector<std::string> received;

 private:
  std::string name_;
  std::vector<std::string>& log_;
  std::shared_ptr<int> alive_;  // expires when the scene object is freed
  ui::FixedFontMetrics fonts_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"menu", "quini", "info", "resul"}) {
      std::string name = n;
      d.scenes().registerScene(name, [this, name] {
        auto token = std::make_shared<int>(0);
        tokens[name] = token;
        auto s = std::make_unique<RecordingScene>(name, log, token);
        made[name] = s.get();
        return s;
      });
    }
  }
  bool freed(const std::string& name) { return tokens[name].expired(); }

  // The log outlives the driver, whose teardown still runs destroy hooks.
  std::vector<std::string> log;
  std::map<std::string, std::weak_ptr<int>> tokens;
  std::map<std::string, RecordingScene*> made;
  Driver d;
};

TEST_F(SceneManagerTest, SwitchRunsHooksInOrderOverTheZoom) {
  ASSERT_TRUE(d.scenes().gotoScene("menu"));
  d.advance(250);
  log.clear();
  d.scenes().gotoScene("quini");
  EXPECT_EQ(log, (std::vector<std::string>{"quini.create", "menu.hide.will", "quini.show.will"}));
  EXPECT_TRUE(d.scenes().transitioning());
  d.advance(249);
  EXPECT_EQ(log.size(), 3u);
  d.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"quini.create", "menu.hide.will", "quini.show.will",
                                           "menu.hide.did", "quini.show.did"}));
  EXPECT_EQ(d.scenes().getCurrentSceneName(), "quini");
  EXPECT_NE(d.findText("title quini"), nullptr);
  EXPECT_EQ(d.findText("title menu"), nullptr) << "the hidden scene is not on screen";
  EXPECT_EQ(d.scenes().scene("quini")->view().xScale, 1.0f);
}

TEST_F(SceneManagerTest, TouchesAreBlockedDuringTheSwitch) {
  d.goTo("menu");
  int presses = 0;
  made["menu"]->onButton = [&](RecordingScene&) { ++presses; };
  d.scenes().gotoScene("quini");
  d.touchAt(160, 240, ui::TouchPhase::Began);
  d.touchAt(160, 240, ui::TouchPhase::Ended);
  EXPECT_EQ(presses, 0);
  d.advance(250);
  int quiniPresses = 0;
  made["quini"]->onButton = [&](RecordingScene&) { ++quiniPresses; };
  EXPECT_TRUE(d.tap("go quini"));
  EXPECT_EQ(quiniPresses, 1);
}

TEST_F(SceneManagerTest, RemoveHiddenDestroysAndFreesEveryHiddenScene) {
  d.goTo("menu");
  d.goTo("quini");
  d.goTo("info");
  log.clear();
  d.scenes().removeHidden();
  EXPECT_EQ(log, (std::vector<std::string>{"menu.destroy", "quini.destroy"}));
  d.settle();
  EXPECT_TRUE(freed("menu"));
  EXPECT_TRUE(freed("quini"));
  EXPECT_FALSE(freed("info"));
  EXPECT_EQ(d.scenes().existingScenes(), (std::vector<std::string>{"info"}));
  // Coming back builds the screen afresh.
  log.clear();
  d.goTo("menu");
  EXPECT_EQ(log.front(), "menu.create");
}

TEST_F(SceneManagerTest, HiddenSceneIsReusedWhenNotDiscarded) {
  d.goTo("menu");
  d.goTo("quini");
  log.clear();
  d.goTo("menu");
  EXPECT_EQ(log, (std::vector<std::string>{"quini.hide.will", "menu.show.will", "quini.hide.did", "menu.show.did"}));
}

TEST_F(SceneManagerTest, GoingToTheCurrentOrAnUnknownSceneChangesNothing) {
  d.goTo("menu");
  log.clear();
  EXPECT_TRUE(d.scenes().gotoScene("menu"));
  EXPECT_FALSE(d.scenes().gotoScene("nowhere"));
  d.advance(300);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(d.currentScene(), "menu");
}

TEST_F(SceneManagerTest, SceneMaySwitchAwayAndDiscardItselfFromItsOwnHandler) {
  d.goTo("menu");
  d.goTo("quini");
  bool stillAlive = false;
  made["quini"]->onButton = [this, &stillAlive](RecordingScene& self) {
    d.scenes().removeHidden();
    d.scenes().gotoScene("menu", ui::GotoOptions{ui::SceneEffect::None, 0, {}});
    d.scenes().removeHidden();  // quini is hidden now: destroyed while its handler runs
    // Under the sanitizer this read proves the scene object is still alive.
    stillAlive = self.sceneName() == "quini" && self.destroyed();
  };
  ASSERT_TRUE(d.tap("go quini"));
  EXPECT_TRUE(stillAlive);
  d.advance(300);
  EXPECT_EQ(d.currentScene(), "menu");
  EXPECT_TRUE(freed("quini"));
  EXPECT_NE(d.findText("title menu"), nullptr);
}

TEST_F(SceneManagerTest, SwitchDuringASwitchEndsTheFirstAtOnce) {
  d.goTo("menu");
  d.scenes().gotoScene("quini");
  d.advance(100);
  log.clear();
  d.scenes().gotoScene("info");
  EXPECT_EQ(log, (std::vector<std::string>{"menu.hide.did", "quini.show.did", "info.create",
                                           "quini.hide.will", "info.show.will"}));
  d.advance(250);
  EXPECT_EQ(d.currentScene(), "info");
  EXPECT_EQ(d.findText("title quini"), nullptr);
  EXPECT_EQ(d.findText("title menu"), nullptr);
  EXPECT_NE(d.findText("title info"), nullptr);
}

TEST_F(SceneManagerTest, SceneTimersAndGuardedCallbacksDieWithTheScene) {
  d.goTo("menu");
  int fired = 0;
  auto* menu = d.scenes().currentScene();
  menu->after(1000, [&] { ++fired; });
  menu->every(100, [&] { ++fired; });
  std::function<void()> late = menu->guard([&] { ++fired; });
  d.goTo("quini");
  d.scenes().removeHidden();
  d.advance(5000);
  late();
  EXPECT_EQ(fired, 0);
}

TEST_F(SceneManagerTest, OverlayGetsItsParametersAndParentAndHidesWithAFade) {
  d.goTo("quini");
  std::vector<std::string> winner(16, "1");
  ui::OverlayOptions o;
  o.params.set("winner", winner);
  log.clear();
  ASSERT_TRUE(d.scenes().showOverlay("resul", o));
  EXPECT_EQ(made["resul"]->received, winner);
  EXPECT_EQ(made["resul"]->parent(), d.scenes().scene("quini"));
  EXPECT_TRUE(made["resul"]->isOverlay());
  EXPECT_EQ(d.scenes().getOverlayName(), "resul");
  EXPECT_EQ(d.scenes().getCurrentSceneName(), "quini") << "the overlay is not a scene switch";
  d.advance(250);
  EXPECT_EQ(log, (std::vector<std::string>{"resul.create", "resul.show.will", "resul.show.did"}));
  // Modal: the scene beneath cannot be touched.
  int presses = 0;
  made["quini"]->onButton = [&](RecordingScene&) { ++presses; };
  d.touchAt(160, 240, ui::TouchPhase::Began);
  d.touchAt(160, 240, ui::TouchPhase::Ended);
  EXPECT_EQ(presses, 0) << "the overlay's own button lies on top there";
  log.clear();
  d.scenes().hideOverlay();
  EXPECT_EQ(log, (std::vector<std::string>{"resul.hide.will"}));
  d.advance(250);
  EXPECT_EQ(log, (std::vector<std::string>{"resul.hide.will", "resul.hide.did", "resul.destroy"}));
  d.settle();
  EXPECT_TRUE(freed("resul"));
  EXPECT_EQ(d.scenes().overlay(), nullptr);
  EXPECT_TRUE(d.tap("go quini"));
  EXPECT_EQ(presses, 1);
}

TEST_F(SceneManagerTest, ModalOverlayShieldsTheSceneEvenWhereItDrawsNothing) {
  d.goTo("menu");
  int presses = 0;
  made["menu"]->onButton = [&](RecordingScene&) { ++presses; };
  // An overlay that draws only in the top corner.
  d.scenes().registerScene("corner", [] {
    struct Corner : ui::Scene {
      void create(Group& view, const SceneParams&) override {
        auto& r = view.add<ui::Rect>(20, 20);
        r.x = 10;
        r.y = 10;
      }
    };
    return std::make_unique<Corner>();
  });
  ASSERT_TRUE(d.scenes().showOverlay("corner"));
  d.advance(250);
  d.touchAt(160, 240, ui::TouchPhase::Began);
  d.touchAt(160, 240, ui::TouchPhase::Ended);
  EXPECT_EQ(presses, 0);
  d.scenes().hideOverlay(ui::SceneEffect::None, 0);
  EXPECT_TRUE(d.tap("go menu"));
  EXPECT_EQ(presses, 1);
}

TEST_F(SceneManagerTest, RemoveHiddenKeepsTheOverlaysParentAndSwitchClosesTheOverlay) {
  d.goTo("quini");
  d.scenes().showOverlay("resul");
  d.scenes().removeHidden();
  EXPECT_FALSE(freed("quini"));
  log.clear();
  d.goTo("menu");
  EXPECT_EQ(d.scenes().overlay(), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "resul.destroy"), log.end());
}

TEST_F(SceneManagerTest, ClearDestroysAndFreesEverySceneAtOnceAndForgetsTheFactories) {
  d.goTo("info");
  d.goTo("quini");
  d.scenes().showOverlay("resul");
  log.clear();
  // A switch under way (it closes the overlay at once) when everything goes.
  ASSERT_TRUE(d.scenes().gotoScene("menu"));
  d.scenes().clear();
  for (const char* name : {"info", "quini", "menu", "resul"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(log.begin(), log.end(), std::string(name) + ".destroy"), log.end());
    EXPECT_TRUE(freed(name)) << "freed at once, not on the next turn of the loop";
  }
  EXPECT_EQ(d.scenes().currentScene(), nullptr);
  EXPECT_TRUE(d.scenes().existingScenes().empty());
  log.clear();
  d.advance(500);  // the zoom that was under way ends as nothing
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(d.scenes().gotoScene("menu"));
  EXPECT_TRUE(log.empty());
}

TEST_F(SceneManagerTest, WorkGuardedWhileShownStopsWhenTheSceneIsLeftAndStartsAfreshOnItsReturn) {
  d.goTo("menu");
  ui::Scene& menu = *made["menu"];
  EXPECT_TRUE(menu.shown());
  std::vector<std::string> ran;
  auto first = menu.guardWhileShown([&] { ran.push_back("first"); });
  first();
  d.goTo("quini");
  EXPECT_FALSE(menu.shown());
  first();
  // Made while the scene is not on show: it never runs.
  auto hidden = menu.guardWhileShown([&] { ran.push_back("hidden"); });
  d.goTo("menu");
  ASSERT_EQ(made["menu"], &menu) << "the hidden menu was kept, not built afresh";
  first();
  hidden();
  auto again = menu.guardWhileShown([&] { ran.push_back("again"); });
  again();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "again"}));
}

TEST_F(SceneManagerTest, AnOverlayIsShownFromItsShowUntilItsHide) {
  d.goTo("menu");
  ASSERT_TRUE(d.scenes().showOverlay("resul"));
  ui::Scene& overlay = *made["resul"];
  EXPECT_TRUE(overlay.shown());
  int runs = 0;
  auto fn = overlay.guardWhileShown([&] { ++runs; });
  fn();
  d.scenes().hideOverlay();
  fn();
  EXPECT_FALSE(overlay.shown());
  d.advance(500);
  fn();
  EXPECT_EQ(runs, 1);
}

TEST_F(SceneManagerTest, WhatADestroyHookSetsOffFindsTheSceneNoLongerShown) {
  // As when the scene on show cancels its alert on the way out, and the
  // alert's handler would switch to another scene.
  d.goTo("menu");
  ui::Scene& menu = *made["menu"];
  int ran = 0;
  auto whileShown = menu.guardWhileShown([&] { ++ran; });
  made["menu"]->onDestroy = [&] {
    EXPECT_FALSE(menu.shown());
    whileShown();
  };
  d.scenes().clear();
  EXPECT_EQ(ran, 0);
}

TEST_F(SceneManagerTest, TeardownRunsTheDestroyHooksOfWhatIsLeft) {
  auto driver = std::make_unique<Driver>();
  std::vector<std::string> hooks;
  driver->scenes().registerScene("a", [&] {
    return std::make_unique<RecordingScene>("a", hooks, std::make_shared<int>(0));
  });
  driver->goTo("a");
  driver.reset();
  EXPECT_EQ(hooks.back(), "a.destroy");
}

}  // namespace
}  // namespace mg::test
