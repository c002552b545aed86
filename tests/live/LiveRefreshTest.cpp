// The refresh: its request, the busy text, each outcome, the advert pacing,
// and what leaving the screen does to a refresh under way.
#include <gtest/gtest.h>

#include "common/Base64.h"
#include "tests/live/LiveFixture.h"

namespace mg::app::testing {
namespace {

using platform::ScriptedOutcome;

const std::string kMatch = todayEntry("Liga", "21:00", "Betis - Sevilla", "0-0");
const std::string kOtherMatch = todayEntry("Copa", "Fin", "Lugo - Ourense", "2-2");
const std::string kNotDownloaded = "No se pudieron descargar datos de resultados\nVerifique su conexión de datos";
const std::string kUnavailable = "Información no disponible, intentelo más tarde";

TEST_F(LiveScreenTest, RefreshAsksForTodaysDocumentIntoLiveJson) {
  openLive();
  driver.http().setDefault(ScriptedOutcome::held());
  ASSERT_TRUE(driver.tapImage("rf.png"));

  ASSERT_EQ(driver.http().requests().size(), 1u);
  const auto& request = driver.http().requests().front();
  EXPECT_EQ(request.file, "live.json");
  const std::string prefix = state.downloadURL;
  ASSERT_EQ(request.url.rfind(prefix, 0), 0u) << request.url;
  const auto id = base64Decode(request.url.substr(prefix.size()));
  ASSERT_TRUE(id);
  const auto bar = id->find('|');
  ASSERT_NE(bar, std::string::npos);
  EXPECT_EQ(id->substr(bar), "|mgl|0");
}

TEST_F(LiveScreenTest, TheEmptyScreenHintsAtTheRefreshUntilAListShows) {
  const char* hint = "Pulse ↻ para ver los partidos de hoy";
  openLive();
  auto* line = driver.findText(hint);
  ASSERT_NE(line, nullptr);
  EXPECT_GE(line->worldBounds().top, 80.0f);  // below both bars
  refreshWith(ScriptedOutcome::failure());
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  EXPECT_NE(driver.findText(hint), nullptr);
  refreshWithDocument(todayJson(todayList({kMatch}), "17:00"));
  EXPECT_EQ(driver.findText(hint), nullptr);
}

TEST_F(LiveScreenTest, RefreshStartsAtTheEndOfTheTouch) {
  openLive();
  driver.http().setDefault(ScriptedOutcome::held());
  auto* refresh = driver.findImage("rf.png");
  ASSERT_TRUE(driver.touch(refresh, ui::TouchPhase::Began));
  EXPECT_TRUE(driver.http().requests().empty());
  EXPECT_FALSE(driver.findText("ACTUALIZANDO RESULTADOS"));
  ASSERT_TRUE(driver.touch(refresh, ui::TouchPhase::Ended));
  EXPECT_EQ(driver.http().requests().size(), 1u);
}

TEST_F(LiveScreenTest, BusyTextReplacesTheRefreshButtonUntilTheOutcome) {
  openLive();
  refreshWithDocument(todayJson(todayList({kMatch}), "17:00"));
  ASSERT_TRUE(driver.findText("Actualizado: 17:00"));

  driver.http().setDefault(ScriptedOutcome::held());
  ASSERT_TRUE(driver.tapImage("rf.png"));
  EXPECT_TRUE(driver.findText("ACTUALIZANDO RESULTADOS"));
  EXPECT_EQ(driver.findImage("rf.png"), nullptr);
  EXPECT_FALSE(driver.showsTextContaining("Actualizado"));
  EXPECT_TRUE(live()->refreshing());
  // The list shown so far stays while the request is under way.
  EXPECT_EQ(rowText(1, "firstLine"), "Liga");
  // The hidden button cannot start a second request.
  live()->updateQuin();
  EXPECT_EQ(driver.http().requests().size(), 2u);

  const auto pending = driver.http().inFlight();
  ASSERT_EQ(pending.size(), 1u);
  ASSERT_TRUE(driver.http().complete(pending.front(), ScriptedOutcome::answer(todayJson(todayList({kMatch}), "17:05"))));
  driver.settle();
  EXPECT_FALSE(driver.findText("ACTUALIZANDO RESULTADOS"));
  EXPECT_EQ(live()->view().findText("ACTUALIZANDO RESULTADOS"), nullptr);
  EXPECT_TRUE(driver.findImage("rf.png"));
  EXPECT_TRUE(driver.findText("Actualizado: 17:05"));
  EXPECT_FALSE(live()->refreshing());
}

struct OutcomeCase {
  const char* label;
  bool listShownBefore;  // an earlier refresh left live.json and its list
  ScriptedOutcome outcome;
  std::optional<std::string> alert;
  std::string firstRowAfter;  // "<none>": no list
  bool updatedLineAfter;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.label; }

class LiveOutcomeTest : public LiveScreenTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LiveOutcomeTest, EveryOutcomeBringsTheButtonBack) {
  const OutcomeCase& c = GetParam();
  openLive();
  if (c.listShownBefore) {
    refreshWithDocument(todayJson(todayList({kMatch}), "17:00"));
    ASSERT_EQ(rowText(1, "firstLine"), "Liga");
  }
  refreshWith(c.outcome);

  EXPECT_FALSE(driver.findText("ACTUALIZANDO RESULTADOS"));
  EXPECT_TRUE(driver.findImage("rf.png"));
  EXPECT_EQ(rowText(1, "firstLine"), c.firstRowAfter);
  EXPECT_EQ(driver.showsTextContaining("Actualizado"), c.updatedLineAfter);
  EXPECT_EQ(driver.alertOpen(), c.alert.has_value());
  if (c.alert) {
    EXPECT_EQ(driver.alertTitle(), "Error");
    EXPECT_EQ(driver.alertText(), *c.alert);
    EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
    EXPECT_TRUE(driver.pressAlertButton("Ok"));
    EXPECT_FALSE(driver.alertOpen());
  }
  // After any outcome the user can try again.
  EXPECT_EQ(driver.currentScene(), "live");
  const auto before = driver.http().requests().size();
  refreshWithDocument(todayJson(todayList({kOtherMatch})));
  EXPECT_EQ(driver.http().requests().size(), before + 1);
  EXPECT_EQ(rowText(1, "firstLine"), "Copa");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LiveOutcomeTest,
    ::testing::Values(
        OutcomeCase{"arrived", true, ScriptedOutcome::answer(todayJson(todayList({kOtherMatch}), "17:30")),
                    std::nullopt, "Copa", true},
        OutcomeCase{"arrived_first", false, ScriptedOutcome::answer(todayJson(todayList({kMatch}), "17:30")),
                    std::nullopt, "Liga", true},
        OutcomeCase{"error_with_cache", true, ScriptedOutcome::failure(), std::nullopt, "Liga", true},
        OutcomeCase{"error_without_cache", false, ScriptedOutcome::failure(), kNotDownloaded, "<none>", false},
        OutcomeCase{"http_error_without_cache", false, ScriptedOutcome::answer("fallo", 0, 500), kNotDownloaded,
                    "<none>", false},
        OutcomeCase{"ended_without_file", false, ScriptedOutcome::endedWithoutFile(), kUnavailable, "<none>",
                    false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.label); });

// Offline, the refresh shows what the last download brought, with its own
// time, and says that it could not be renewed.
TEST_F(LiveScreenTest, OfflineTheCachedListShowsWithItsTimeAndSinConexion) {
  cacheToday(todayJson(todayList({kMatch}), "Hoy 18:40"));
  openLive();
  refreshWith(ScriptedOutcome::failure());
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(rowText(1, "firstLine"), "Liga");
  EXPECT_TRUE(driver.findText("Actualizado: Hoy 18:40"));
  EXPECT_TRUE(driver.findText("Sin conexión"));
  EXPECT_TRUE(driver.findImage("rf.png"));

  // Back online, the new list comes without the word.
  refreshWithDocument(todayJson(todayList({kOtherMatch}), "Hoy 18:45"));
  EXPECT_EQ(rowText(1, "firstLine"), "Copa");
  EXPECT_TRUE(driver.findText("Actualizado: Hoy 18:45"));
  EXPECT_FALSE(driver.findText("Sin conexión"));
}

TEST_F(LiveScreenTest, OfflineWithoutACopyTheBarSaysSinConexionBesideTheAlert) {
  openLive();
  refreshWith(ScriptedOutcome::failure());
  EXPECT_TRUE(driver.alertOpen());
  EXPECT_TRUE(driver.findText("Sin conexión"));
  EXPECT_EQ(driver.find("liveList"), nullptr);
}

TEST_F(LiveScreenTest, ALongUpdateTimeStaysOnOneLineLeftOfTheButton) {
  openLive();
  refreshWithDocument(todayJson(todayList({kMatch}), "31/12/2026 23:59"));
  auto* updated = dynamic_cast<ui::Text*>(driver.find("updated"));
  ui::Node* button = driver.findImage("rf.png");
  ASSERT_TRUE(updated && button);
  EXPECT_EQ(updated->text(), "Actualizado: 31/12/2026 23:59");
  EXPECT_EQ(updated->lines().size(), 1u);
  EXPECT_LE(updated->worldBounds().right, button->worldBounds().left);
}

// The time stays on one line left of the refresh button, however long the
// server writes it, and the offline word right of it.
TEST_F(LiveScreenTest, TheBarsTextsKeepToTheirSidesOfTheButtonOnOneLine) {
  cacheToday(todayJson(todayList({kMatch}), "Miércoles 31/12/2026 23:59"));
  openLive();
  refreshWith(ScriptedOutcome::failure());
  auto* updated = dynamic_cast<ui::Text*>(driver.find("updated"));
  auto* offline = dynamic_cast<ui::Text*>(driver.find("offline"));
  ui::Node* button = driver.findImage("rf.png");
  ASSERT_TRUE(updated && offline && button);
  EXPECT_EQ(updated->lines().size(), 1u) << updated->text();
  EXPECT_TRUE(updated->text().starts_with("Actualizado"));
  const ui::Box b = button->worldBounds();
  EXPECT_LE(updated->worldBounds().right, b.left);
  EXPECT_GE(offline->worldBounds().left, b.right);
  EXPECT_LE(offline->worldBounds().right, driver.stage().contentWidth());
}

TEST_F(LiveScreenTest, AnUndecodableDocumentLeavesTheListAndSaysNothing) {
  const std::string bodies[] = {
      "<html><body>Error 503</body></html>",
      R"({"quiniela":{"jornada":"7"}})",
      R"({"update":"roto"})",
      R"([1,2,3])",
      "",
  };
  openLive();
  refreshWithDocument(todayJson(todayList({kMatch}), "17:00"));
  std::optional<std::string> cached = cachedToday();
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    refreshWithDocument(body);
    // An empty answer holds no document and leaves the cached copy.
    if (!body.empty()) cached = body;
    EXPECT_EQ(cachedToday(), cached);
    EXPECT_FALSE(driver.alertOpen());
    EXPECT_EQ(listRows(), 1);
    EXPECT_EQ(rowText(1, "firstLine"), "Liga");
    EXPECT_FALSE(driver.showsTextContaining("Actualizado"));
    EXPECT_TRUE(driver.findImage("rf.png"));
    EXPECT_FALSE(driver.findText("ACTUALIZANDO RESULTADOS"));
  }
}

struct PacingCase {
  const char* label;
  int backsBefore;
  int presses;
  int interstitials;
  int backsAfter;
};

TEST_F(LiveScreenTest, EveryFifteenthRefreshShowsTheInterstitial) {
  const PacingCase cases[] = {
      {"fourteen presses", 0, 14, 0, 14},
      {"fifteen presses", 0, 15, 1, 0},
      {"thirty presses", 0, 30, 2, 0},
      {"counted elsewhere before", 13, 2, 1, 0},
      {"one past the limit", 14, 1, 1, 0},
  };
  openLive();
  driver.http().setDefault(ScriptedOutcome::answer(todayJson(todayList({kMatch}))));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    state.backs = c.backsBefore;
    driver.ads().clearCalls();
    driver.http().clearRequests();
    for (int i = 0; i < c.presses; ++i) {
      ASSERT_TRUE(driver.tapImage("rf.png")) << "press " << i + 1;
      driver.settle();
    }
    EXPECT_EQ(interstitialShows(), c.interstitials);
    EXPECT_EQ(state.backs, c.backsAfter);
    // The press that shows the advert sends its request as any other does.
    EXPECT_EQ(driver.http().requests().size(), static_cast<std::size_t>(c.presses));
  }
}

TEST_F(LiveScreenTest, TheInterstitialIsShownWhileTheRequestStarts) {
  state.backs = 14;
  openLive();
  driver.http().setDefault(ScriptedOutcome::held());
  ASSERT_TRUE(driver.tapImage("rf.png"));
  EXPECT_EQ(interstitialShows(), 1);
  EXPECT_EQ(state.backs, 0);
  EXPECT_EQ(driver.http().inFlight().size(), 1u);
}

TEST_F(LiveScreenTest, LeavingCancelsTheRefreshAndComingBackShowsTheBarsOnly) {
  openLive();
  refreshWithDocument(todayJson(todayList({kMatch}), "17:00"));
  driver.http().setDefault(ScriptedOutcome::held());
  ASSERT_TRUE(driver.tapImage("rf.png"));
  ASSERT_TRUE(driver.findText("ACTUALIZANDO RESULTADOS"));
  const auto id = driver.http().inFlight().at(0);

  ASSERT_TRUE(driver.tap("<"));
  driver.advance(300);
  ASSERT_EQ(driver.currentScene(), "menu");
  EXPECT_TRUE(driver.http().request(id)->cancelled);
  EXPECT_FALSE(driver.http().complete(id, ScriptedOutcome::failure()));
  driver.settle();
  EXPECT_FALSE(driver.alertOpen());
  // Nothing of the left screen stays, even before it is discarded.
  if (auto* left = driver.scenes().scene("live")) {
    EXPECT_EQ(left->view().childCount(), 0u);
  }

  driver.scenes().removeHidden();
  driver.scenes().gotoScene("live");
  driver.advance(300);
  EXPECT_EQ(state.escena, "live");
  EXPECT_EQ(driver.visibleTexts(), (std::vector<std::string>{"<", "Resultados en directo hoy",
                                                              "Pulse ↻ para ver los partidos de hoy"}));
  EXPECT_TRUE(driver.findImage("rf.png"));
  EXPECT_EQ(driver.find("liveList"), nullptr);
}

TEST_F(LiveScreenTest, AScreenShownAgainWithoutBeingRebuiltStartsOver) {
  openLive();
  refreshWithDocument(todayJson(todayList({kMatch}), "17:00"));
  ASSERT_TRUE(driver.goTo("menu"));
  ASSERT_NE(driver.scenes().scene("live"), nullptr);
  ASSERT_TRUE(driver.goTo("live"));
  EXPECT_EQ(state.escena, "live");
  EXPECT_EQ(driver.visibleTexts(), (std::vector<std::string>{"<", "Resultados en directo hoy",
                                                              "Pulse ↻ para ver los partidos de hoy"}));
  ASSERT_TRUE(driver.findImage("rf.png"));
  refreshWithDocument(todayJson(todayList({kOtherMatch})));
  EXPECT_EQ(rowText(1, "firstLine"), "Copa");
}

TEST_F(LiveScreenTest, AnOutcomeAfterTheScreenWasDiscardedDoesNothing) {
  openLive();
  driver.http().setDefault(ScriptedOutcome::held());
  ASSERT_TRUE(driver.tapImage("rf.png"));
  const auto id = driver.http().inFlight().at(0);
  driver.scenes().removeHidden();
  driver.scenes().gotoScene("menu");
  driver.advance(300);
  driver.scenes().removeHidden();
  driver.settle();
  EXPECT_EQ(driver.scenes().scene("live"), nullptr);
  EXPECT_FALSE(driver.http().complete(id, ScriptedOutcome::endedWithoutFile()));
  driver.settle();
  EXPECT_FALSE(driver.alertOpen());
}

TEST_F(LiveScreenTest, BackControlSwitchesToTheMenuAtTheStartOfTheTouch) {
  driver.scenes().registerScene("info", [] { return std::make_unique<ui::Scene>(); });
  ASSERT_TRUE(driver.goTo("info"));
  openLive();
  ASSERT_EQ(driver.scenes().existingScenes().size(), 2u);

  ASSERT_TRUE(driver.touch(driver.find("<"), ui::TouchPhase::Began));
  // Hidden screens are discarded before the switch, which zooms over 250 ms.
  EXPECT_EQ(driver.scenes().scene("info"), nullptr);
  EXPECT_TRUE(driver.scenes().transitioning());
  driver.advance(200);
  EXPECT_TRUE(driver.scenes().transitioning());
  driver.advance(100);
  EXPECT_FALSE(driver.scenes().transitioning());
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_EQ(state.escena, "menu");
}

}  // namespace
}  // namespace mg::app::testing
