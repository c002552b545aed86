// The menu's jornada and current handlers, and the picker's "OK", with
// failures, cached copies and outcomes that arrive out of order.
#include "tests/menu/MenuFixture.h"

#include "platform/ui/PickerWheel.h"

namespace mg::test {
namespace {

using MenuHandlers = MenuFixture;
using platform::ScriptedOutcome;

constexpr const char* kNoData =
    "No se pudieron descargar datos de jornada\nVerifique su conexión de datos";

TEST_F(MenuHandlers, ArrivedJornadaUpdatesLabelsStateAndRecord) {
  http().scriptFile("mg20.json", ScriptedOutcome::answer(jornadaBody("20", "9-3-2024", "2,5 M€")));
  openMenu("20");
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 20");
  EXPECT_EQ(jackpotLabel(), "BOTE: 2,5 M€");
  EXPECT_EQ(state().jornada->fecha(), "9-3-2024");
  EXPECT_EQ((*settingsOnDisk())["jornada"]["quiniela"]["fecha"], "9-3-2024");
  EXPECT_FALSE(driver.alertOpen());
}

TEST_F(MenuHandlers, ShortJackpotLeavesTheLabelEmpty) {
  http().scriptFile("mg20.json", ScriptedOutcome::answer(jornadaBody("20", "", "2M")));
  openMenu("20");
  EXPECT_EQ(jackpotLabel(), "");
}

TEST_F(MenuHandlers, FailureTakesTheCachedCopy) {
  writeDocument("mg20.json", jornadaBody("20", "cached", "3,1 M€"));
  http().scriptFile("mg20.json", ScriptedOutcome::failure());
  openMenu("20");
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(jackpotLabel(), "BOTE: 3,1 M€");
  EXPECT_EQ(state().jornada->fecha(), "cached");
}

TEST_F(MenuHandlers, FailureWithoutCopyAlertsWithThePlatformButton) {
  http().scriptFile("mg20.json", ScriptedOutcome::failure());
  openMenu("20");
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Error");
  EXPECT_EQ(driver.alertText(), kNoData);
  // The platform's default button, not the "Ok" of the other alerts.
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"OK"});
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 20");
  EXPECT_EQ(jackpotLabel(), "");
}

TEST_F(MenuHandlers, EndedWithoutFileKeepsTheSelection) {
  http().scriptFile("mg20.json", ScriptedOutcome::endedWithoutFile());
  openMenu("20");
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "Jornada no disponible");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(state().jornada->fecha(), "fecha 20");
}

TEST_F(MenuHandlers, UndecodableDocumentKeepsSelectionAndLabels) {
  http().scriptFile("mg12.json", ScriptedOutcome::answer("<html>maintenance</html>"));
  openMenu("20");
  driver.tapText("Seleccionar jornada");
  auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
  ASSERT_NE(wheel, nullptr);
  wheel->setIndex(12);
  const auto recordBefore = settingsOnDisk()->dump();
  ASSERT_TRUE(driver.tapText("OK"));
  driver.settle();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "Jornada no disponible");
  EXPECT_EQ(state().jornada->jornada(), "20");
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 20");
  EXPECT_EQ(settingsOnDisk()->dump(), recordBefore);
}

TEST_F(MenuHandlers, CurrentArrivesAndIsCachedUnderItsNumber) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("21")));
  openMenu("20");
  ASSERT_TRUE(state().current);
  EXPECT_EQ(state().current->jornada(), "21");
  const auto codes = sentCodes(http());
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_EQ(codes[3], "mgj 21 mg21.json");
  // The follow-up has no handler: its failure tells nobody.
  EXPECT_FALSE(driver.alertOpen());
}

TEST_F(MenuHandlers, CurrentEqualToSelectedIsDownloadedTwice) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("20")));
  openMenu("20");
  EXPECT_EQ(http().requestsForFile("mg20.json").size(), 2u);
}

struct CurrentCase {
  const char* label;
  std::optional<std::string> cached;
  ScriptedOutcome outcome;
  std::optional<std::string> current;  // jornada of current afterwards
  std::optional<std::string> alert;
};

TEST_F(MenuHandlers, CurrentHandlerOutcomes) {
  const CurrentCase cases[] = {
      {"failed with a cached copy", jornadaBody("19"), ScriptedOutcome::failure(), "19", std::nullopt},
      {"failed without a copy", std::nullopt, ScriptedOutcome::failure(), std::nullopt, kNoData},
      {"ended without file", std::nullopt, ScriptedOutcome::endedWithoutFile(), std::nullopt,
       "Jornada actual no disponible"},
      {"arrived but undecodable", std::nullopt, ScriptedOutcome::answer("oops"), std::nullopt,
       "Jornada actual no disponible"},
      {"failed with an undecodable copy", std::string("oops"), ScriptedOutcome::failure(),
       std::nullopt, std::nullopt},
      // Refused or empty, an answer is a failure like any other: the copy serves.
      {"refused with a cached copy", jornadaBody("19"), ScriptedOutcome::answer("", 0, 404), "19", std::nullopt},
      {"refused without a copy", std::nullopt, ScriptedOutcome::answer("", 0, 404), std::nullopt,
       "Jornada actual no disponible"},
      {"refused with an undecodable copy", std::string("oops"), ScriptedOutcome::answer("", 0, 404),
       std::nullopt, std::nullopt},
      {"empty with a cached copy", jornadaBody("19"), ScriptedOutcome::answer(""), "19", std::nullopt},
      {"no content with a cached copy", jornadaBody("19"), ScriptedOutcome::answer("", 0, 204), "19",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Driver local(DriverOptions{320, 570, {}, false});
    nlohmann::json record = {{"cookies", true}, {"saves", nlohmann::json::array()},
                             {"jornada", jornadaJson("20")}};
    local.files().write(platform::Folder::Documents, "bat.json", record.dump());
    if (c.cached) local.files().write(platform::Folder::Documents, "current.json", *c.cached);
    local.http().scriptFile("current.json", c.outcome);
    local.http().scriptFile("mg20.json", ScriptedOutcome::answer(jornadaBody("20")));
    auto localServices = local.services();
    app::App localApp(localServices, local.ui(), settings);
    localApp.start();
    local.advance(3300);
    const auto& current = localApp.state().current;
    EXPECT_EQ(current ? current->jornada() : std::nullopt, c.current);
    EXPECT_EQ(local.alertOpen() ? std::optional<std::string>(local.alertText()) : std::nullopt, c.alert);
    // Only an arrived current jornada is asked for again under its number.
    EXPECT_EQ(local.http().requests().size(), 3u);
  }
}

class MenuPicker : public MenuFixture {
 protected:
  void pick(int number) {
    ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
    auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
    ASSERT_NE(wheel, nullptr);
    wheel->setIndex(number);
    ASSERT_TRUE(driver.tapText("OK"));
    driver.settle();
  }
};

TEST_F(MenuPicker, PickingAnotherJornadaRemovesTheBetTypeAndSelectsItAfterTheDownload) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("13")));
  http().scriptFile("mg12.json", ScriptedOutcome::answer(jornadaBody("12", "1-12-2024", "4 M€"), 50));
  openMenu("13");
  state().choosen = "1T-3D";
  http().clearRequests();
  pick(12);
  EXPECT_FALSE(state().choosen);
  // The labels change only when the jornada handler has run.
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 13");
  EXPECT_EQ(sentCodes(http()), (std::vector<std::string>{"mgj 12 mg12.json", "mgl 12 live12.json"}));
  driver.advance(50);
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 12");
  EXPECT_EQ(jackpotLabel(), "BOTE: 4 M€");
  EXPECT_EQ((*settingsOnDisk())["jornada"]["quiniela"]["jornada"], "12");
  EXPECT_EQ(driver.find("JornadaPicker"), nullptr);
}

TEST_F(MenuPicker, PickingTheCurrentJornadaKeepsTheBetType) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("13", "", std::nullopt)));
  openMenu("12");
  state().choosen = "sd-sd";
  pick(13);
  EXPECT_EQ(state().choosen, "sd-sd");
}

TEST_F(MenuPicker, WithoutCurrentAndWithoutConnectivityNothingChanges) {
  openMenu("20", false);
  state().choosen = "1T-3D";
  pick(12);
  EXPECT_EQ(state().choosen, "1T-3D");
  EXPECT_TRUE(http().requests().empty());
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 20");
  EXPECT_EQ(state().jornada->jornada(), "20");
}

TEST_F(MenuPicker, NetworkGoneLaterFallsBackOnTheCachedPick) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("13")));
  openMenu("13");
  writeDocument("mg11.json", jornadaBody("11", "old"));
  http().setDefault(ScriptedOutcome::failure());
  state().choosen = "1T-3D";
  pick(11);
  EXPECT_FALSE(state().choosen);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 11");

  pick(9);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), kNoData);
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 11");
}

TEST_F(MenuPicker, OutOfOrderOutcomesReadTheFileOfTheLastPick) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("13")));
  openMenu("13");
  http().scriptFile("mg12.json", ScriptedOutcome::held());
  http().scriptFile("mg14.json", ScriptedOutcome::answer(jornadaBody("14", "later")));
  pick(12);
  pick(14);
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 14");
  // The first pick's answer ends last; the handler reads the file of the
  // number requested last, so the selection stays on 14.
  const auto held = http().requestsForFile("mg12.json").at(0).id;
  ASSERT_TRUE(http().complete(held, ScriptedOutcome::answer(jornadaBody("12"))));
  driver.settle();
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 14");
  EXPECT_EQ(state().jornada->jornada(), "14");
}

// Once the user has picked again, the earlier pick's answer is no news: it
// neither selects nor alerts, whatever the later pick's own answer was.
TEST_F(MenuPicker, AnEarlierPicksLateAnswerNeitherSelectsNorAlerts) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("13")));
  openMenu("13");
  http().scriptFile("mg12.json", ScriptedOutcome::held());
  http().scriptFile("mg14.json", ScriptedOutcome::failure());
  pick(12);
  pick(14);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), kNoData);
  ASSERT_TRUE(driver.pressAlertButton("OK"));
  ASSERT_FALSE(driver.alertOpen());

  const auto held = http().requestsForFile("mg12.json").at(0).id;
  ASSERT_TRUE(http().complete(held, ScriptedOutcome::answer(jornadaBody("12"))));
  driver.settle();
  EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 13");
  EXPECT_EQ(state().jornada->jornada(), "13");
}

TEST_F(MenuPicker, HandlersRunAfterTheMenuWasLeft) {
  http().scriptFile("current.json", ScriptedOutcome::answer(jornadaBody("13")));
  openMenu("13");
  http().scriptFile("mg12.json", ScriptedOutcome::answer(jornadaBody("12"), 500));
  pick(12);
  driver.scenes().registerScene("info", [] { return std::make_unique<ui::Scene>(); });
  driver.tapText("Información de la jornada");
  driver.advance(300);
  driver.scenes().removeHidden();
  ASSERT_EQ(driver.scenes().scene("menu"), nullptr);
  driver.advance(300);
  EXPECT_EQ(state().jornada->jornada(), "12");
  EXPECT_EQ((*settingsOnDisk())["jornada"]["quiniela"]["jornada"], "12");
}

}  // namespace
}  // namespace mg::test
