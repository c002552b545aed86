// The app can go at any moment of its run, as when a phone ends the activity
// while the process lives on, or a test or the desktop front end stops
// mid-run. Each row leaves work pending (a timer, a download in flight, an
// advert service that still holds the app's handler), destroys the app, and
// then drives everything the platform still has: the loop, the downloads'
// outcomes and the advert events. Nothing of the gone app may run: under the
// address sanitizer a stale reference aborts here, and in any build a request
// or an advert load after the app went is counted.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/coupon/BetTypeSelection.h"
#include "tests/startup/AppFixture.h"

namespace mg::test {
namespace {

class Teardown;

struct TeardownRow {
  const char* name;
  // Brings the app to the moment it goes; false stops the row.
  std::function<void(Teardown&)> action;
  // The advert service fires its events at the handler it was given.
  bool advertsAfterwards = false;
};

void PrintTo(const TeardownRow& row, std::ostream* out) { *out << row.name; }

class Teardown : public AppFixture, public ::testing::WithParamInterface<TeardownRow> {
 public:
  // What the rows work with.
  using AppFixture::driver;
  using AppFixture::http;
  using AppFixture::state;

  // A later run with a jornada in its record, online, on its menu.
  void startOnTheMenu() {
    writeSettings(true, jornadaJson("21", "21/01/2024", "3,1 M€"));
    driver.probe().setAnswer(true);
    startPastSplash();
    driver.advance(400);
    ASSERT_EQ(driver.currentScene(), "menu");
  }
  void openScreen(const std::string& name) {
    ASSERT_TRUE(driver.goTo(name));
    ASSERT_EQ(driver.currentScene(), name);
  }
  void answerEveryDownload(const std::string& body) {
    for (auto id : http().inFlight()) http().complete(id, platform::ScriptedOutcome::answer(body));
  }
};

app::BetTypeSelection& selection(Teardown& t) {
  auto* scene = dynamic_cast<app::BetTypeSelection*>(t.driver.scenes().currentScene());
  if (!scene) throw std::runtime_error("the bet-type selection is not on show");
  return *scene;
}

const TeardownRow kRows[] = {
    {"MenuWithItsDownloadsInFlight", [](Teardown& t) { ASSERT_FALSE(t.http().inFlight().empty()); }},
    // The editor's first visit of the run schedules the bet-type table's
    // refresh a second later.
    {"EditorJustOpened",
     [](Teardown& t) {
       t.state().choosen = "SM";
       t.openScreen("quini");
     }},
    {"EditorWithTheTableRefreshInFlight",
     [](Teardown& t) {
       t.state().choosen = "SM";
       t.openScreen("quini");
       t.driver.advance(1000);
       ASSERT_FALSE(t.http().inFlight().empty());
     }},
    // A jornada that is not cached is downloaded a second after the pick.
    {"SelectionJustPickedAJornadaNotCached",
     [](Teardown& t) {
       t.openScreen("selquin");
       selection(t).pickJornada("19");
     }},
    {"SelectionWithThePickedJornadaInFlight",
     [](Teardown& t) {
       t.openScreen("selquin");
       selection(t).pickJornada("19");
       t.driver.advance(1000);
       ASSERT_FALSE(t.http().inFlight().empty());
     }},
    {"SelectionLeftWhileThePickedJornadaWaits",
     [](Teardown& t) {
       t.openScreen("selquin");
       selection(t).pickJornada("19");
       t.openScreen("menu");
     }},
    // The rewarded video is loaded six seconds after the advert service's
    // "init".
    {"AdvertInitWithTheVideoLoadPending", [](Teardown& t) { ASSERT_TRUE(t.driver.ads().fire(platform::AdPhase::Initialised)); }},
    {"AdvertServiceStillHoldingTheHandler", [](Teardown&) {}, true},
    // "Si" of the export taken, the connectivity answer not come yet.
    {"EditorExportWaitingForTheConnectivityAnswer",
     [](Teardown& t) {
       t.driver.probe().setDelay(2000);
       auto& state = t.state();
       state.current = state.jornada;
       state.choosen = "SM-0,75€";
       state.nombre = "Jugada";
       for (int row = 1; row <= 14; ++row) state.winner->row(row) = "1**";
       state.winner->row(15) = "0***";
       state.winner->row(16) = "*1**";
       t.openScreen("quini");
       const auto asked = t.driver.probe().calls().size();
       ASSERT_TRUE(t.driver.tapImage("ch1.png"));
       ASSERT_TRUE(t.driver.pressAlertButton("Si"));
       t.driver.advance(1000);
       ASSERT_FALSE(t.driver.alertOpen()) << t.driver.alertText();
       ASSERT_EQ(t.driver.probe().calls().size(), asked + 1);
     }},
    {"LiveWithItsDownloadInFlight", [](Teardown& t) { t.openScreen("live"); }},
    {"InfoOnShow", [](Teardown& t) { t.openScreen("info"); }},
    {"SavedListOnShow", [](Teardown& t) { t.openScreen("tusquin"); }},
    {"ScrutinyOnShow", [](Teardown& t) { t.openScreen("escruta"); }},
};

TEST_P(Teardown, NothingOfTheGoneAppRunsAfterwards) {
  startOnTheMenu();
  if (HasFatalFailure()) return;
  GetParam().action(*this);
  if (HasFatalFailure()) return;

  const auto requestsBefore = http().requests().size();
  auto& ads = driver.ads();
  app.reset();
  EXPECT_EQ(driver.scenes().currentScene(), nullptr);
  EXPECT_FALSE(driver.scenes().isRegistered("menu"));
  // The screens' destroy hooks may hide the banner; from here on, nothing.
  ads.clearCalls();

  answerEveryDownload(jornadaBody("19", "19/01/2024"));
  if (GetParam().advertsAfterwards)
    for (platform::AdPhase phase : {platform::AdPhase::Initialised, platform::AdPhase::Rewarded, platform::AdPhase::Closed,
                                     platform::AdPhase::Loaded, platform::AdPhase::Failed})
      ads.fire(phase, platform::AdKind::RewardedVideo);
  driver.advance(10000);
  answerEveryDownload("{}");
  driver.advance(10000);

  EXPECT_EQ(http().requests().size(), requestsBefore) << "a request was sent after the app went";
  EXPECT_TRUE(ads.calls().empty()) << "an advert was loaded after the app went";
  EXPECT_FALSE(driver.scenes().gotoScene("menu"));
}

INSTANTIATE_TEST_SUITE_P(Rows, Teardown, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TeardownRow>& info) { return info.param.name; });

}  // namespace
}  // namespace mg::test
