// The start-up from the launch to the menu: values, splash, probe, the
// settings record and the consent screen.
#include "tests/startup/AppFixture.h"

#include "app/core/Prediction.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace mg::test {
namespace {

using StartupSequence = AppFixture;

TEST_F(StartupSequence, FillsTheStartUpValues) {
  device().setNowSeconds(1'700'000'123);
  start();
  const auto& s = state();
  EXPECT_EQ(s.backs, 0);
  EXPECT_EQ(s.W, 320);
  EXPECT_EQ(s.H, 570);
  EXPECT_EQ(s.centerX, 160);
  EXPECT_EQ(s.centerY, 285);
  EXPECT_EQ(s.downloadURL, "http://127.0.0.1:9/default.aspx?a=1700000123&id=");
  EXPECT_EQ(s.escena, "menu");
  ASSERT_TRUE(s.winner);
  EXPECT_EQ(*s.winner, app::Prediction::cleared());
  EXPECT_EQ(s.ads, &driver.ads());
  EXPECT_EQ(s.appID, settings.appID);
  EXPECT_EQ(s.bannerUnitID, settings.bannerUnitID);
  EXPECT_EQ(s.interstitialUnitID, settings.interstitialUnitID);
  EXPECT_EQ(s.rewardedVideoID, settings.rewardedVideoID);
  EXPECT_TRUE(device().statusBarHidden());
  EXPECT_EQ(driver.stage().contentWidth(), 320);
  EXPECT_EQ(driver.stage().contentHeight(), 570);
}

TEST_F(StartupSequence, ProbesOnceWithAThreeSecondTimeOut) {
  driver.probe().setAnswer(false);
  startPastSplash();
  ASSERT_EQ(driver.probe().calls().size(), 1u);
  const auto& call = driver.probe().calls()[0];
  EXPECT_EQ(call.host, "probe.example");
  EXPECT_EQ(call.port, 80);
  // Three seconds, not three thousand.
  EXPECT_EQ(call.timeoutMs, 3000);
  EXPECT_FALSE(state().isInternet);
}

TEST_F(StartupSequence, ProbeResultBecomesIsInternet) {
  driver.probe().setAnswer(true);
  start();
  EXPECT_TRUE(state().isInternet);
}

TEST_F(StartupSequence, ExitEventEndsTheApp) {
  start();
  ASSERT_TRUE(device().hasExitHandler());
  EXPECT_FALSE(device().exitRequested());
  device().fireExit();
  EXPECT_TRUE(device().exitRequested());
}

TEST_F(StartupSequence, SplashCoversTheAreaForThreeSeconds) {
  start();
  auto* splash = driver.findImage("splash.png");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->width(), 320);
  EXPECT_EQ(splash->height(), 570);
  const auto box = splash->worldBounds();
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  driver.advance(2999);
  EXPECT_NE(driver.findImage("splash.png"), nullptr);
  EXPECT_FALSE(files().exists(platform::Folder::Documents, "bat.json"));
  driver.advance(1);
  EXPECT_EQ(driver.findImage("splash.png"), nullptr);
  EXPECT_TRUE(files().exists(platform::Folder::Documents, "bat.json"));
}

// A slow probe keeps the splash up (the loop running beneath it) until it
// answers, and the splash's three seconds start from the answer.
TEST_F(StartupSequence, ASlowProbeKeepsTheSplashUpAndItsTimeStartsAtTheAnswer) {
  constexpr platform::Millis kProbe = 2000;
  driver.probe().setAnswer(false);
  driver.probe().setDelay(kProbe);
  start();
  ASSERT_EQ(driver.probe().calls().size(), 1u);
  EXPECT_TRUE(driver.probe().calls()[0].async);
  EXPECT_NE(driver.findImage("splash.png"), nullptr);
  driver.advance(kProbe - 1);
  EXPECT_NE(driver.findImage("splash.png"), nullptr);
  EXPECT_FALSE(state().isInternet);
  driver.probe().setAnswer(true);  // too late: the answer was taken when asked
  driver.advance(1 + 2999);
  EXPECT_NE(driver.findImage("splash.png"), nullptr);
  EXPECT_FALSE(files().exists(platform::Folder::Documents, "bat.json"));
  driver.advance(1);
  EXPECT_EQ(driver.findImage("splash.png"), nullptr);
  EXPECT_TRUE(files().exists(platform::Folder::Documents, "bat.json"));
  EXPECT_FALSE(state().isInternet);
  EXPECT_EQ(driver.probe().calls().size(), 1u);
}

// An app that goes while its probe is out hears nothing of it afterwards.
TEST_F(StartupSequence, AnAppGoneDuringTheProbeHearsNothingOfIt) {
  driver.probe().setDelay(2000);
  start();
  driver.advance(1000);
  app.reset();
  driver.advance(10000);
  EXPECT_TRUE(http().requests().empty());
  EXPECT_FALSE(files().exists(platform::Folder::Documents, "bat.json"));
}

TEST_F(StartupSequence, AdvertsAndBackKeyOnAndroidOnly) {
  struct Case {
    const char* platformName;
    bool phone;
  };
  for (const Case c : {Case{"Android", true}, Case{"iPhone OS", false}, Case{"Linux", false}}) {
    SCOPED_TRACE(c.platformName);
    Driver local(DriverOptions{320, 570, {}, false});
    local.device().setPlatformName(c.platformName);
    auto localServices = local.services();
    app::App localApp(localServices, local.ui(), settings);
    localApp.start();
    EXPECT_EQ(local.ads().initialised(), c.phone);
    if (c.phone) {
      EXPECT_EQ(local.ads().appId(), settings.appID);
    }
    EXPECT_EQ(local.device().hasKeyHandler(), c.phone);
    // The advert service is handed to the screens on every platform.
    EXPECT_EQ(localApp.state().ads, &local.ads());
  }
}

TEST_F(StartupSequence, FirstRunWritesTheRecordBeforeAnythingIsDownloaded) {
  startPastSplash();
  // The request for the current jornada is in flight, nothing has arrived.
  ASSERT_EQ(http().inFlight().size(), 1u);
  EXPECT_FALSE(files().exists(platform::Folder::Documents, "current.json"));
  auto record = settingsOnDisk();
  ASSERT_TRUE(record && record->is_object());
  EXPECT_EQ((*record)["cookies"], false);
  EXPECT_EQ((*record)["saves"], nlohmann::json::array());
  EXPECT_EQ((*record)["winner"].size(), 16u);
  EXPECT_EQ((*record)["winner"][0], "***");
  EXPECT_EQ((*record)["winner"][15], "****");
  EXPECT_FALSE(record->contains("jornada"));
  EXPECT_EQ(state().SelectedFile, "");
  // gameSettings stays absent until the consent is accepted.
  EXPECT_FALSE(state().gameSettings);
  EXPECT_TRUE(consentOnScreen());
  const auto sent = sentRequest(http().requests()[0]);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->code, "mgc");
  EXPECT_EQ(sent->argument, ".");
  EXPECT_EQ(sent->file, "current.json");
}

TEST_F(StartupSequence, FirstRunMenuComesUpBeneathTheConsent) {
  http().scriptFile("current.json", platform::ScriptedOutcome::answer(jornadaBody("25", "3-3-2024")));
  startPastSplash();
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_TRUE(consentOnScreen());
  ASSERT_TRUE(state().jornada);
  EXPECT_EQ(state().jornada->jornada(), "25");
  // Stored in the record although gameSettings is still absent.
  auto record = settingsOnDisk();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["jornada"]["quiniela"]["jornada"], "25");
  EXPECT_EQ((*record)["cookies"], false);

  // The consent takes every touch: the menu's button beneath opens nothing.
  driver.tapText("Seleccionar jornada");
  EXPECT_EQ(driver.find("JornadaPicker"), nullptr);
  driver.scenes().registerScene("escruta", [] { return std::make_unique<ui::Scene>(); });
  driver.tapText("Escrutador");
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_TRUE(consentOnScreen());

  ASSERT_TRUE(driver.tapImage("accept.png")) << driver.dumpTree();
  EXPECT_FALSE(consentOnScreen());
  EXPECT_EQ(driver.findImage("cookies.png"), nullptr);
  ASSERT_TRUE(state().gameSettings);
  EXPECT_TRUE(state().gameSettings->cookies);
  record = settingsOnDisk();
  EXPECT_EQ((*record)["cookies"], true);
  EXPECT_EQ((*record)["jornada"]["quiniela"]["jornada"], "25");

  driver.tapText("Seleccionar jornada");
  EXPECT_NE(driver.find("JornadaPicker"), nullptr);
}

TEST_F(StartupSequence, ConsentShowsItsImagesAndCaptions) {
  startPastSplash();
  EXPECT_NE(driver.findImage("cookies.png"), nullptr);
  EXPECT_NE(driver.findImage("accept.png"), nullptr);
  for (const char* caption :
       {"Política de Privacidad de Google", "Política del Programa Adsense", "Consentimiento UE"})
    EXPECT_NE(driver.findText(caption), nullptr) << caption;
  // The captions do nothing when touched.
  driver.tapText("Consentimiento UE");
  EXPECT_TRUE(consentOnScreen());
  auto* panel = driver.find("consentPanel");
  const auto box = panel->worldBounds();
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.right, 315);
  EXPECT_EQ(box.bottom, 565);
}

// The top-most opaque picture or filled rectangle drawn at a point.
const ui::Node* opaqueAt(const ui::Node& node, ui::Point p, const ui::Node* found) {
  if (!node.visible || node.alpha <= 0) return found;
  const bool filled = node.kind() == ui::NodeKind::Image ||
                      (node.kind() == ui::NodeKind::Rect && static_cast<const ui::Rect&>(node).fill.a >= 1);
  const ui::Box box = node.worldBounds();
  if (filled && node.worldAlpha() >= 1 && box.left <= p.x && p.x <= box.right && box.top <= p.y && p.y <= box.bottom)
    found = &node;
  for (const auto& child : node.children()) found = opaqueAt(*child, p, found);
  return found;
}

// Nothing beneath the consent shows around its panel: not the menu, not the
// advert banner that the menu puts at the bottom.
TEST_F(StartupSequence, ConsentHidesWhatLiesBeneathAlsoInItsMargin) {
  startPastSplash();
  auto& banner = driver.stage().topLayer().add<ui::Rect>(320, 50, ui::Color::rgb(0.93f, 0.8f, 0.4f));
  banner.anchorX = banner.anchorY = 0;
  banner.y = 520;
  banner.toBack();  // shown before the consent, as the menu's banner is
  ui::Node* consent = driver.find("consent");
  ASSERT_NE(consent, nullptr);
  for (ui::Point p : {ui::Point{1, 1}, ui::Point{2, 560}, ui::Point{318, 568}, ui::Point{160, 568}, ui::Point{319, 200}}) {
    const ui::Node* top = opaqueAt(driver.stage().root(), p, nullptr);
    EXPECT_TRUE(top && consent->contains(top)) << p.x << "," << p.y;
  }
}

TEST_F(StartupSequence, ConsentStaysAboveEveryScreen) {
  http().scriptFile("current.json", platform::ScriptedOutcome::answer(jornadaBody("25")));
  startPastSplash();
  driver.advance(300);
  // A screen change beneath it leaves it where it is.
  driver.scenes().registerScene("quini", [] { return std::make_unique<ui::Scene>(); });
  driver.scenes().removeHidden();
  driver.scenes().gotoScene("quini");
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_TRUE(consentOnScreen());
}

TEST_F(StartupSequence, LaterRunWithStoredJornadaAndNoNetwork) {
  writeSettings(true, jornadaJson("20", "1-2-2024", "3 M€"));
  driver.probe().setAnswer(false);
  startPastSplash();
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_FALSE(consentOnScreen());
  EXPECT_TRUE(http().requests().empty());
  ASSERT_TRUE(state().gameSettings);
  ASSERT_TRUE(state().jornada);
  EXPECT_EQ(state().jornada->jornada(), "20");
  EXPECT_NE(driver.findText("Jornada seleccionada: 20"), nullptr);
}

TEST_F(StartupSequence, OfflineTheCachedCurrentJornadaCanBeFilledAndSaved) {
  writeSettings(true, jornadaJson("21", "21/01/2024", "3 M€", "open"));
  writeDocument("current.json", jornadaJson("21", "21/01/2024", "3 M€", "open").dump());
  driver.probe().setAnswer(false);
  startPastSplash();
  driver.advance(300);
  ASSERT_TRUE(state().current);
  EXPECT_EQ(state().current->jornada(), "21");
  EXPECT_TRUE(http().requests().empty());

  // The editor opens on the open face: cells mark and the coupon can be saved.
  state().choosen = "SM-0,75€";
  driver.scenes().removeHidden();
  driver.scenes().gotoScene("quini");
  driver.advance(300);
  ASSERT_TRUE(driver.tap("011"));
  EXPECT_EQ(state().winner->row(1), "1**");
  EXPECT_NE(driver.findImage("g1.png"), nullptr);
}

TEST_F(StartupSequence, TheCachedCurrentJornadaIsTakenOnlyOffline) {
  writeSettings(true, jornadaJson("21"));
  writeDocument("current.json", jornadaJson("21").dump());
  http().setDefault(platform::ScriptedOutcome::held());
  startPastSplash();
  // With the network the menu's own request brings the current jornada.
  EXPECT_FALSE(state().current);
}

TEST_F(StartupSequence, StoredJornadaWithoutConsentStillAsksForIt) {
  writeSettings(false, jornadaJson("20"));
  startPastSplash();
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_TRUE(consentOnScreen());
  // The record came from the file, so it is gameSettings already.
  EXPECT_TRUE(state().gameSettings);
}

TEST_F(StartupSequence, UnreadableRecordIsAFirstRun) {
  writeDocument("bat.json", "{not json");
  startPastSplash();
  EXPECT_TRUE(consentOnScreen());
  auto record = settingsOnDisk();
  ASSERT_TRUE(record && record->is_object());
  EXPECT_EQ((*record)["cookies"], false);
  ASSERT_EQ(http().requests().size(), 1u);
  EXPECT_EQ(sentRequest(http().requests()[0])->code, "mgc");
}

TEST_F(StartupSequence, StoredWinnerBecomesTheCouponBeingEdited) {
  nlohmann::json record = {{"cookies", true}, {"saves", nlohmann::json::array()},
                           {"jornada", jornadaJson("20")}};
  record["winner"] = nlohmann::json::array();
  for (int i = 0; i < 16; ++i) record["winner"].push_back(i < 14 ? "1**" : "0***");
  writeDocument("bat.json", record.dump());
  startPastSplash();
  ASSERT_TRUE(state().gameSettings);
  EXPECT_EQ(state().winner, state().gameSettings->winner);
  EXPECT_EQ(state().winner->row(1), "1**");
  EXPECT_EQ(state().saves, state().gameSettings->saves);
}

}  // namespace
}  // namespace mg::test
