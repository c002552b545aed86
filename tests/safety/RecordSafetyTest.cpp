// The start-up and every write of the record, on the whole app: nothing a
// server sends, a damaged file or a failed write holds may cost a saved coupon.
#include <filesystem>
#include <fstream>

#include "app/core/SettingsRecord.h"
#include "app/shell/RecordWriteAlert.h"
#include "common/Limits.h"
#include "tests/safety/SafetyFixture.h"

namespace mg::test {
namespace {

class RecordSafety : public SafetyFixture {};

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A current jornada nested as deep as the record may be: stored in bat.json
// one level further down, it made the next start take the record for a
// first run and write a fresh one over every saved coupon.
TEST_F(RecordSafety, ADeepCurrentJornadaNeverCostsTheSaves) {
  writeDocument("bat.json", nlohmann::json{{"cookies", true},
                                           {"saves", {savedEntry("Mia"), savedEntry("Tuya")}}}
                                .dump());
  const std::string before = batJson();
  http().scriptFile("current.json",
                    platform::ScriptedOutcome::answer(R"({"quiniela":{"jornada":"20","fecha":"d","x":)" +
                                                      nested(kRecordMaxNesting - 2) + "}}"));
  startPastSplash();
  driver.settle();
  // Not a document: the maintenance alert, and the record is left as it was.
  EXPECT_TRUE(driver.alertOpen());
  EXPECT_EQ(batJson(), before);

  restart();
  EXPECT_FALSE(consentOnScreen());
  EXPECT_EQ(savedNames(), (std::vector<std::string>{"Mia", "Tuya"}));
}

TEST_F(RecordSafety, AnUnreadableRecordIsMovedAsideAndTheStartGoesOnAsAFirstRun) {
  // Nothing in it decodes: not even the consent can be salvaged.
  const std::string damaged = R"({"cookies":tru,"saves":[{"nombre":"Mia","pronostico":[)";
  writeDocument("bat.json", damaged);
  device().setNowSeconds(1766650000);
  startPastSplash();
  EXPECT_TRUE(consentOnScreen());
  ASSERT_EQ(sentRequest(http().requests().at(0))->code, "mgc");
  EXPECT_EQ(files().read(platform::Folder::Documents, "bat.json.unreadable-1766650000"), damaged);
  auto record = settingsOnDisk();
  ASSERT_TRUE(record && record->is_object());
  EXPECT_EQ((*record)["cookies"], false);
}

// One field of the record that does not decode no longer costs the rest:
// the consent and every saved coupon stay, what cannot be read is kept in the
// file, and the player hears of it once.
TEST_F(RecordSafety, ADamagedRecordKeepsItsCouponsAndIsToldOnce) {
  const std::string cut = R"({"nombre":"Cortada","pronostico":[)";
  writeDocument("bat.json", R"({"cookies":true,"otra":"Espa)" "\xf1" R"(a","jornada":)" +
                                jornadaJson("20", "d").dump() + R"(,"saves":[)" + savedEntry("Mia").dump() + "," +
                                savedEntry("Tuya").dump() + "," + cut);
  startPastSplash();
  EXPECT_FALSE(consentOnScreen());
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_EQ(savedNames(), (std::vector<std::string>{"Mia", "Tuya"}));
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Marcagoles");
  EXPECT_EQ(driver.alertText(),
            "Se recuperaron 2 quinielas guardadas\nNo se pudo leer 1 quiniela guardada\nSe conserva aparte");
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  EXPECT_NE(batJson().find(nlohmann::json(cut).dump()), std::string::npos);

  restart();
  EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
  EXPECT_EQ(savedNames(), (std::vector<std::string>{"Mia", "Tuya"}));
  EXPECT_NE(batJson().find(nlohmann::json(cut).dump()), std::string::npos);
}

// Only a coupon's write speaks of the coupon; the jornada choice and the
// consent have words of their own, and a disk that stays full is told once.
TEST_F(RecordSafety, EachFailedWriteIsToldInItsOwnWordsOncePerRun) {
  writeRecordWithSaves({"Mia"});
  startPastSplash();
  ASSERT_EQ(driver.currentScene(), "menu");
  const auto bat = driver.folders().documents / "bat.json";
  std::filesystem::remove(bat);
  std::filesystem::create_directory(bat);

  // The menu's requests for the selected jornada end with a document.
  for (auto id : http().inFlight()) http().complete(id, platform::ScriptedOutcome::answer(jornadaBody("20", "d")));
  driver.advance(100);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "No se pudieron guardar los ajustes\nCompruebe el espacio libre");
  ASSERT_TRUE(driver.pressAlertButton("Ok"));

  // The same failure again, in the same run of failures: nothing more.
  app::selectJornada(state(), files(), *state().jornada);
  driver.advance(100);
  EXPECT_FALSE(driver.alertOpen()) << driver.alertText();

  // A coupon that is not saved is still told.
  saveThroughTheDialog("Nueva");
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "No se pudo guardar la quiniela\nCompruebe el espacio libre");
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
}

TEST_F(RecordSafety, TheStartRemovesWhatInterruptedWritesLeftAndNothingElse) {
  writeRecordWithSaves({"Mia"});
  const auto& f = driver.folders();
  const std::filesystem::path leftovers[] = {f.documents / ".bat.json.part-Ab12Cd",
                                             f.documents / ".download-4242-3.part",
                                             f.temporary / ".Marcagoles20.txt.part-000000",
                                             f.downloads / ".Marcagoles20.txt.part-zzzzzz"};
  const std::filesystem::path kept[] = {f.documents / "bat.json", f.downloads / ".notes.Ab12Cd",
                                        f.downloads / "Marcagoles20.txt"};
  for (const auto& p : leftovers) std::ofstream(p) << "half a write";
  for (const auto& p : kept)
    if (!std::filesystem::exists(p)) std::ofstream(p) << "keep";
  startPastSplash();
  for (const auto& p : leftovers) EXPECT_FALSE(std::filesystem::exists(p)) << p;
  for (const auto& p : kept) EXPECT_TRUE(std::filesystem::exists(p)) << p;
  EXPECT_EQ(savedNames(), std::vector<std::string>{"Mia"});
}

// A save that cannot be written is told, stays in memory and is stored by
// the next write that succeeds.
TEST_F(RecordSafety, AFailedSaveIsToldAndTheNextWriteStoresIt) {
  writeRecordWithSaves({"Mia"});
  startPastSplash();
  ASSERT_EQ(driver.currentScene(), "menu");
  // While a folder stands where bat.json goes, no write can replace it.
  const auto bat = driver.folders().documents / "bat.json";
  std::filesystem::remove(bat);
  std::filesystem::create_directory(bat);

  saveThroughTheDialog("Nueva");
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), app::kRecordWriteFailedTitle);
  EXPECT_EQ(driver.alertText(), "No se pudo guardar la quiniela\nCompruebe el espacio libre");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(savedNames(), (std::vector<std::string>{"Nueva", "Mia"}));
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  EXPECT_FALSE(driver.alertOpen());

  std::filesystem::remove(bat);
  saveThroughTheDialog("Otra");
  EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
  restart();
  EXPECT_EQ(savedNames(), (std::vector<std::string>{"Otra", "Nueva", "Mia"}));
}

}  // namespace
}  // namespace mg::test
