#include "tests/startup/AppFixture.h"

#include "platform/ui/Scene.h"

namespace mg::test {
namespace {

class BackKey : public AppFixture {
 protected:
  // A screen other than the menu, as the coupon editor would be.
  void registerOtherScreen() {
    auto* appState = &state();
    struct Other : ui::Scene {
      explicit Other(app::AppState* s) : state(s) {}
      void create(ui::Group&, const ui::SceneParams&) override { state->escena = "getfile"; }
      app::AppState* state;
    };
    driver.scenes().registerScene("getfile", [appState] { return std::make_unique<Other>(appState); });
  }
  // A later run, offline, moved on from the menu to that other screen.
  void onOtherScreen() {
    writeSettings(true, jornadaJson("20"));
    driver.probe().setAnswer(false);
    startPastSplash();
    driver.advance(300);
    registerOtherScreen();
    driver.scenes().removeHidden();
    driver.scenes().gotoScene("getfile");
    driver.advance(300);
    ASSERT_EQ(driver.currentScene(), "getfile");
  }
  void expectExitQuestion() {
    ASSERT_TRUE(driver.alertOpen());
    EXPECT_EQ(driver.alertTitle(), "Confirmar");
    EXPECT_EQ(driver.alertText(),
              "¿Salir de la aplicación?\nNo olvides jugar con nostros en la peña Marcagoles "
              "en\nhttps://partner.example");
    EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Si", "No"}));
  }
};

TEST_F(BackKey, OnTheSplashAsksTheExitQuestion) {
  start();
  ASSERT_NE(driver.findImage("splash.png"), nullptr);
  EXPECT_TRUE(driver.pressBack());
  expectExitQuestion();
  ASSERT_TRUE(driver.pressAlertButton("No"));
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_FALSE(device().exitRequested());
  // The start-up goes on.
  driver.advance(3000);
  EXPECT_TRUE(consentOnScreen());
}

TEST_F(BackKey, OnTheConsentScreenAsksTheExitQuestionAndSiEnds) {
  startPastSplash();
  ASSERT_TRUE(consentOnScreen());
  EXPECT_TRUE(driver.pressBack());
  expectExitQuestion();
  ASSERT_TRUE(driver.pressAlertButton("Si"));
  EXPECT_TRUE(device().exitRequested());
}

TEST_F(BackKey, ASecondPressClosesTheQuestionAsNoWithoutStackingAnother) {
  start();
  driver.pressBack();
  driver.pressBack();
  EXPECT_EQ(driver.ui().alerts.waiting(), 0u);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_FALSE(device().exitRequested());
  driver.pressBack();
  expectExitQuestion();
}

TEST_F(BackKey, OnAnotherScreenReturnsToTheMenuWithoutAsking) {
  onOtherScreen();
  ASSERT_EQ(state().escena, "getfile");
  const auto before = settingsOnDisk()->dump();

  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_EQ(state().escena, "menu");
  // Nothing is saved on the way.
  EXPECT_EQ(settingsOnDisk()->dump(), before);
}

TEST_F(BackKey, EveryKeyIsHandledButOnlyTheBackKeyReleaseActs) {
  start();
  EXPECT_TRUE(device().pressKey("back", platform::KeyEvent::Phase::Down));
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_TRUE(device().pressKey("volumeUp", platform::KeyEvent::Phase::Down));
  EXPECT_TRUE(device().pressKey("volumeUp", platform::KeyEvent::Phase::Up));
  driver.settle();
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_TRUE(device().pressKey("back", platform::KeyEvent::Phase::Up));
  driver.settle();
  EXPECT_TRUE(driver.alertOpen());
}

// The back key over an overlay: an open alert is closed first, as its cancel
// button or its only button, and the screen stays; while an interstitial or
// a video is on show the key does nothing.
using BackKeyOverOverlays = BackKey;

TEST_F(BackKeyOverOverlays, AnOpenAlertIsClosedByItsCancelOrOnlyButton) {
  struct Case {
    const char* label;
    std::vector<std::string> buttons;
    int pressed;  // 1-based index the key presses; 0: the alert stays open
  };
  const std::vector<Case> cases = {
      {"only button", {"Ok"}, 1},
      {"cancel of a question", {"Si", "Cancelar"}, 2},
      {"no of a question", {"Si", "No"}, 2},
      {"default button", {}, 1},
      {"no cancel among several", {"Uno", "Dos"}, 0},
  };
  onOtherScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int pressed = -1;
    const auto id = driver.ui().alerts.show("Info", "texto", c.buttons, [&pressed](int i) { pressed = i; });
    driver.settle();
    EXPECT_TRUE(driver.pressBack());
    driver.advance(300);
    EXPECT_EQ(driver.currentScene(), "getfile");
    if (c.pressed == 0) {
      EXPECT_TRUE(driver.alertOpen());
      driver.ui().alerts.cancel(id);
    } else {
      EXPECT_FALSE(driver.alertOpen());
      EXPECT_EQ(pressed, c.pressed);
    }
  }
  // With nothing over it, the key acts on the screen again.
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
}

TEST_F(BackKeyOverOverlays, TheKeyIsIgnoredWhileAnAdvertIsOnShow) {
  onOtherScreen();
  auto& ads = driver.ads();
  ads.setLoaded(platform::AdKind::Interstitial, true);
  ads.show(platform::AdKind::Interstitial);
  ASSERT_TRUE(ads.fullScreenOnShow());
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "getfile");
  ads.fire(platform::AdPhase::Closed, platform::AdKind::Interstitial);
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
}

}  // namespace
}  // namespace mg::test
