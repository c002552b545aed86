// The outcome of the start-up's request for the current jornada: its four
// alerts, the two that end the app, and the ways to the menu.
#include "tests/startup/AppFixture.h"

namespace mg::test {
namespace {

using StartupOutcome = AppFixture;
using platform::ScriptedOutcome;

constexpr const char* kNoData =
    "No se pudieron descargar datos de jornada\nVerifique su conexión de datos";
constexpr const char* kMaintenance = "Aplicación en mantenimiento\nIntentelo más tarde";
constexpr const char* kDownloadFailed = "Error en la descarga\nIntentelo de nuevo";

struct EndingCase {
  const char* label;
  ScriptedOutcome outcome;
  const char* text;
};

TEST_F(StartupOutcome, FailuresWithoutACopyEndTheAppAfterTheirAlert) {
  const EndingCase cases[] = {
      {"failed, nothing cached", ScriptedOutcome::failure(), kNoData},
      {"refused with a 503, nothing cached", ScriptedOutcome::answer("busy", 0, 503), kNoData},
      {"ended without leaving a file", ScriptedOutcome::endedWithoutFile(), kDownloadFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Driver local(DriverOptions{320, 570, {}, false});
    local.http().scriptFile("current.json", c.outcome);
    auto localServices = local.services();
    app::App localApp(localServices, local.ui(), settings);
    localApp.start();
    local.advance(3000);
    local.settle();
    ASSERT_TRUE(local.alertOpen());
    EXPECT_EQ(local.alertTitle(), "Error");
    EXPECT_EQ(local.alertText(), c.text);
    EXPECT_EQ(local.alertButtons(), std::vector<std::string>{"Ok"});
    EXPECT_FALSE(local.device().exitRequested());
    ASSERT_TRUE(local.pressAlertButton("Ok"));
    EXPECT_TRUE(local.device().exitRequested());
    EXPECT_NE(local.scenes().getCurrentSceneName(), "menu");
  }
}

TEST_F(StartupOutcome, FirstRunWithoutNetwork) {
  driver.probe().setAnswer(false);
  http().setDefault(ScriptedOutcome::failure());
  startPastSplash();
  driver.settle();
  EXPECT_TRUE(consentOnScreen());
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), kNoData);
  // The alert lies above the consent screen and can be dismissed.
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  EXPECT_TRUE(device().exitRequested());
  auto record = settingsOnDisk();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["cookies"], false);
}

TEST_F(StartupOutcome, MaintenanceAnswerKeepsTheAppWhereItIs) {
  http().scriptFile("current.json", ScriptedOutcome::answer("<html>En mantenimiento</html>"));
  startPastSplash();
  driver.settle();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Error");
  EXPECT_EQ(driver.alertText(), kMaintenance);
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  driver.advance(500);
  EXPECT_FALSE(device().exitRequested());
  EXPECT_EQ(driver.currentScene(), "");
  EXPECT_TRUE(consentOnScreen());
  EXPECT_FALSE(state().jornada);
  EXPECT_FALSE(settingsOnDisk()->contains("jornada"));
}

TEST_F(StartupOutcome, JsonThatIsNotAJornadaDocumentIsMaintenanceToo) {
  http().scriptFile("current.json", ScriptedOutcome::answer(R"({"update": {"partidos": ""}})"));
  startPastSplash();
  driver.settle();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), kMaintenance);
}

TEST_F(StartupOutcome, FailureFallsBackOnTheCachedCurrentJornada) {
  writeDocument("current.json", jornadaBody("31", "7-4-2024"));
  http().scriptFile("current.json", ScriptedOutcome::failure());
  startPastSplash();
  driver.advance(300);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.currentScene(), "menu");
  ASSERT_TRUE(state().jornada);
  EXPECT_EQ(state().jornada->jornada(), "31");
  EXPECT_EQ((*settingsOnDisk())["jornada"]["quiniela"]["jornada"], "31");
}

// A refusal (4xx), a server error, an answer without a document or no answer
// at all: with current.json cached, the start goes on with it as a start
// without network does, instead of ending the app.
TEST_F(StartupOutcome, AFailureOfAnyKindWithACachedCopyGoesOnWithIt) {
  const struct {
    const char* label;
    ScriptedOutcome outcome;
  } cases[] = {
      {"no answer", ScriptedOutcome::failure()},
      {"404", ScriptedOutcome::answer("<html>no</html>", 0, 404)},
      {"400", ScriptedOutcome::answer("bad request", 0, 400)},
      {"410", ScriptedOutcome::answer("", 0, 410)},
      {"503", ScriptedOutcome::answer("busy", 0, 503)},
      {"an empty 200", ScriptedOutcome::answer("", 0, 200)},
      {"204", ScriptedOutcome::answer("", 0, 204)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Driver local(DriverOptions{320, 570, {}, false});
    ASSERT_TRUE(local.files().write(platform::Folder::Documents, "current.json", jornadaBody("31", "7-4-2024")));
    local.http().scriptFile("current.json", c.outcome);
    auto localServices = local.services();
    app::App localApp(localServices, local.ui(), settings);
    localApp.start();
    local.advance(3000);
    local.advance(300);
    // The menu's own request meets the same answer and says so in its words;
    // none of the start-up's alerts comes.
    if (local.alertOpen()) {
      EXPECT_NE(local.alertText(), kNoData);
      EXPECT_NE(local.alertText(), kDownloadFailed);
      EXPECT_NE(local.alertText(), kMaintenance);
    }
    EXPECT_FALSE(local.device().exitRequested());
    EXPECT_EQ(local.currentScene(), "menu");
    ASSERT_TRUE(localApp.state().jornada);
    EXPECT_EQ(localApp.state().jornada->jornada(), "31");
    EXPECT_EQ(local.files().read(platform::Folder::Documents, "current.json"), jornadaBody("31", "7-4-2024"));
  }
}

TEST_F(StartupOutcome, UndecodableCachedCopyAfterAFailureGetsTheMaintenanceAlert) {
  writeDocument("current.json", "<html>left by a proxy</html>");
  http().scriptFile("current.json", ScriptedOutcome::failure());
  startPastSplash();
  driver.settle();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), kMaintenance);
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  EXPECT_FALSE(device().exitRequested());
  EXPECT_EQ(driver.currentScene(), "");
  EXPECT_FALSE(state().jornada);
}

TEST_F(StartupOutcome, ArrivedDocumentOpensTheMenuWithAZoom) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("12"), 40));
  startPastSplash();
  EXPECT_EQ(driver.currentScene(), "");
  driver.advance(40);
  EXPECT_EQ(driver.currentScene(), "menu");
  // The 250 ms zoom is still running.
  EXPECT_TRUE(driver.scenes().transitioning());
  driver.advance(250);
  EXPECT_FALSE(driver.scenes().transitioning());
  EXPECT_EQ(state().jornada->jornada(), "12");
  EXPECT_EQ(state().escena, "menu");
}

TEST_F(StartupOutcome, NothingHappensUntilTheTransferEnds) {
  startPastSplash();
  const auto id = http().inFlight().at(0);
  driver.advance(10'000);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.currentScene(), "");
  ASSERT_TRUE(http().complete(id, ScriptedOutcome::answer(jornadaBody("5"))));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
}

}  // namespace
}  // namespace mg::test
