#include "app/core/SettingsRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "common/Limits.h"

#include "app/core/Storage.h"
#include "platform/headless/TempFolders.h"

namespace mg::app {
namespace {

using nlohmann::json;

JornadaDocument document(const std::string& number) {
  return *JornadaDocument::fromJson(
              json{{"quiniela", {{"jornada", number}, {"fecha", "Domingo " + number}, {"bote", "5"}}}})
              .value;
}

class SettingsRecordTest : public ::testing::Test {
 protected:
  json stored() const {
    auto value = loadTable(files, "bat.json");
    EXPECT_TRUE(value) << "bat.json missing or undecodable";
    return value.value_or(json());
  }
  void store(const json& record) { ASSERT_TRUE(saveTable(files, "bat.json", record)); }

  // A later start: a new app state that loads what this run left.
  AppState restart() const {
    AppState next;
    loadSettingsRecord(next, files);
    return next;
  }

  platform::TempFolders folders;
  platform::Files files{folders.paths()};
  AppState app;
};

TEST_F(SettingsRecordTest, FirstRunWritesTheNewRecordAtOnce) {
  app.SelectedFile = "typed";
  const auto load = loadSettingsRecord(app, files);
  EXPECT_TRUE(load.firstRun);
  EXPECT_TRUE(load.written);
  EXPECT_EQ(app.gameSettings, nullptr);  // until the consent is accepted
  EXPECT_EQ(app.SelectedFile, "");

  const json file = stored();
  EXPECT_EQ(file.at("cookies"), false);
  EXPECT_EQ(file.at("SelectedFile"), "");
  EXPECT_EQ(file.at("SelectedDate"), "");
  EXPECT_EQ(file.at("saves"), json::array());
  EXPECT_EQ(file.at("winner"), toJson(Prediction::cleared()));
  EXPECT_FALSE(file.contains("jornada"));

  // The new record's lists are the app state's.
  EXPECT_EQ(load.record->saves, app.saves);
  EXPECT_EQ(load.record->winner, app.winner);
}

TEST_F(SettingsRecordTest, UnreadableFileCountsAsFirstRunAndIsReplaced) {
  for (const char* text : {"{not json", "[1,2,3]", "\"text\"", ""}) {
    ASSERT_TRUE(files.write(platform::Folder::Documents, "bat.json", text));
    AppState fresh;
    const auto load = loadSettingsRecord(fresh, files);
    EXPECT_TRUE(load.firstRun) << text;
    EXPECT_EQ(stored().at("cookies"), false) << text;
  }
}

TEST_F(SettingsRecordTest, WritesWhileTheRecordIsAbsentLeaveTheFileAlone) {
  loadSettingsRecord(app, files);
  const json before = stored();
  app.jornada.reset();
  EXPECT_FALSE(selectJornada(app, files, document("8")));
  EXPECT_FALSE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Mia")));
  EXPECT_EQ(stored(), before);
  // The change itself holds in memory.
  EXPECT_EQ(app.jornada->jornada(), "8");
  ASSERT_EQ(app.saves->size(), 1u);
}

TEST_F(SettingsRecordTest, AcceptingTheConsentKeepsTheSharing) {
  const auto load = loadSettingsRecord(app, files);
  EXPECT_TRUE(acceptConsent(app, files, load.record));
  EXPECT_EQ(app.gameSettings, load.record);
  EXPECT_EQ(stored().at("cookies"), true);

  app.winner->row(3) = "1X*";
  ASSERT_TRUE(selectJornada(app, files, document("9")));
  EXPECT_EQ(stored().at("winner").at(2), "1X*");
  EXPECT_EQ(stored().at("jornada").at("quiniela").at("jornada"), "9");
}

TEST_F(SettingsRecordTest, LoadedRecordBecomesTheAppStateRecord) {
  json entry = {{"nombre", "Mia"}, {"jornada", "7"}, {"fecha", "d"}, {"choosen", "SM-0,75€"},
                {"pronostico", toJson(Prediction::cleared())}};
  Prediction winner = Prediction::cleared();
  winner.row(1) = "1**";
  store({{"cookies", true}, {"SelectedFile", ""}, {"SelectedDate", ""}, {"saves", {entry}},
         {"winner", toJson(winner)}, {"jornada", document("7").json()}, {"extra", 1}});

  const auto load = loadSettingsRecord(app, files);
  EXPECT_FALSE(load.firstRun);
  ASSERT_NE(app.gameSettings, nullptr);
  EXPECT_TRUE(app.gameSettings->cookies);
  EXPECT_EQ(app.gameSettings->saves, app.saves);
  EXPECT_EQ(app.gameSettings->winner, app.winner);
  EXPECT_EQ(*app.winner, winner);
  ASSERT_EQ(app.saves->size(), 1u);
  EXPECT_EQ(app.saves->at(0).nombre, "Mia");
  ASSERT_TRUE(app.gameSettings->jornada);
  EXPECT_EQ(app.gameSettings->jornada->json(), document("7").json());
}

TEST_F(SettingsRecordTest, RecordWithoutSavesOrWinner) {
  store({{"cookies", true}});
  const auto defaults = app.winner;
  loadSettingsRecord(app, files);
  // No stored prediction: the start-up defaults stay, and the record keeps none.
  EXPECT_EQ(app.winner, defaults);
  EXPECT_EQ(app.gameSettings->winner, nullptr);
  // A new empty list, shared from now on.
  ASSERT_NE(app.saves, nullptr);
  EXPECT_EQ(app.gameSettings->saves, app.saves);
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "A")));
  EXPECT_EQ(stored().at("saves").size(), 1u);
  EXPECT_FALSE(stored().contains("winner"));
}

TEST_F(SettingsRecordTest, EntriesThatCannotBeOpenedAreLeftOut) {
  json good = {{"nombre", "Bien"}, {"pronostico", toJson(Prediction::cleared())}};
  json shortPrediction = {{"nombre", "Corta"}, {"pronostico", {"***", "***"}}};
  json numbers = {{"nombre", "Nums"}, {"pronostico", json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})}};
  store({{"cookies", 1}, {"saves", {good, "text", shortPrediction, numbers, json::object()}},
         {"winner", "nope"}, {"jornada", {{"update", {}}}}});
  AppState loaded;
  EXPECT_NO_THROW(loadSettingsRecord(loaded, files));
  ASSERT_EQ(loaded.saves->size(), 1u);
  EXPECT_EQ(loaded.saves->at(0).nombre, "Bien");
  EXPECT_EQ(loaded.saves->at(0).jornada, "");
  EXPECT_FALSE(loaded.gameSettings->cookies);  // not a boolean
  EXPECT_EQ(loaded.gameSettings->winner, nullptr);
  EXPECT_FALSE(loaded.gameSettings->jornada);
}

// What a newer version or a damaged file put into the record stays there
// through every write of this one; the list shows only what it can open.
TEST_F(SettingsRecordTest, WhatTheAppCannotUseIsWrittenBackVerbatim) {
  const json good = {{"nombre", "Bien"}, {"jornada", "7"}, {"fecha", "d"}, {"choosen", "SM"},
                     {"pronostico", toJson(Prediction::cleared())}, {"notas", {{"color", "rojo"}}}};
  const json shortPrediction = {{"nombre", "Corta"}, {"pronostico", {"***", "***"}}};
  const json numberName = {{"nombre", 7}, {"pronostico", toJson(Prediction::cleared())}};
  const json badWinner = json::array({"1**", 2, "X"});
  const json badJornada = {{"update", {{"partidos", "x"}}}};
  store({{"cookies", true}, {"saves", {shortPrediction, good, "texto", numberName}},
         {"winner", badWinner}, {"jornada", badJornada}, {"version", 3}});

  loadSettingsRecord(app, files);
  ASSERT_EQ(app.saves->size(), 1u);
  EXPECT_EQ(app.saves->at(0).nombre, "Bien");
  EXPECT_FALSE(app.gameSettings->jornada);

  const auto keptEverything = [&](const char* after) {
    const json file = stored();
    const json& saves = file.at("saves");
    for (const json& kept : {shortPrediction, json("texto"), numberName})
      EXPECT_NE(std::find(saves.begin(), saves.end(), kept), saves.end()) << after << ": " << kept;
    EXPECT_EQ(file.at("winner"), badWinner) << after;
    EXPECT_EQ(file.at("version"), 3) << after;
    return file;
  };
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Nueva")));
  json file = keptEverything("a save");
  EXPECT_EQ(file.at("jornada"), badJornada);
  EXPECT_EQ(file.at("saves").at(1), good);  // its unknown key too
  EXPECT_EQ(file.at("saves").size(), 5u);

  ASSERT_TRUE(deleteSavedQuiniela(app, files, 1));
  file = keptEverything("a deletion");
  EXPECT_EQ(file.at("saves").size(), 4u);

  // A jornada the app can use takes the place of the kept one.
  ASSERT_TRUE(selectJornada(app, files, document("9")));
  file = keptEverything("a jornada");
  EXPECT_EQ(file.at("jornada"), document("9").json());

  // The next start finds the same and loses nothing either.
  AppState next = restart();
  EXPECT_EQ(next.saves->size(), 1u);
  EXPECT_EQ(next.gameSettings->keptSaves.size(), 3u);
  ASSERT_TRUE(insertSavedQuiniela(next, files, makeSavedQuiniela(next, "Otra")));
  keptEverything("a later run");
}

// A jornada document nested as deep as the record may be must not be taken:
// stored one level down in bat.json it made the next start read the record as
// missing and write a fresh one over every saved coupon.
TEST_F(SettingsRecordTest, ADocumentAtTheRecordsNestingNeverReachesTheRecord) {
  const json entry = {{"nombre", "Mia"}, {"pronostico", toJson(Prediction::cleared())}};
  store({{"cookies", true}, {"saves", {entry}}, {"jornada", document("7").json()}});
  loadSettingsRecord(app, files);

  const std::string deep = std::string(kRecordMaxNesting - 2, '[') + std::string(kRecordMaxNesting - 2, ']');
  ASSERT_TRUE(files.write(platform::Folder::Documents, "mg8.json",
                          R"({"quiniela":{"jornada":"8","x":)" + deep + "}}"));
  // What the menu does with a cached jornada file.
  if (auto doc = loadJornadaFile(files, "mg8.json")) selectJornada(app, files, *doc);

  AppState next = restart();
  ASSERT_NE(next.gameSettings, nullptr);
  ASSERT_EQ(next.saves->size(), 1u);
  EXPECT_EQ(next.saves->at(0).nombre, "Mia");
}

TEST_F(SettingsRecordTest, AnUnreadableFileIsMovedAsideBeforeTheNewRecordIsWritten) {
  const std::string deep = std::string(kRecordMaxNesting + 1, '[') + std::string(kRecordMaxNesting + 1, ']');
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"not JSON", R"({"saves":[{"nombre":"Mia")"},
      {"nested past the record's limit, and nothing else", R"({"x":)" + deep + "}"},
      {"not an object", "[1,2,3]"},
  };
  std::int64_t now = 1700000000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(files.write(platform::Folder::Documents, "bat.json", c.text));
    AppState fresh;
    const auto load = loadSettingsRecord(fresh, files, ++now);
    EXPECT_TRUE(load.firstRun);
    EXPECT_TRUE(load.written);
    EXPECT_EQ(load.movedAside, "bat.json.unreadable-" + std::to_string(now));
    EXPECT_EQ(files.read(platform::Folder::Documents, load.movedAside), c.text);
    EXPECT_EQ(stored().at("cookies"), false);
  }
  // A missing file is an ordinary first run with nothing to move.
  ASSERT_TRUE(files.remove(platform::Folder::Documents, "bat.json"));
  AppState fresh;
  EXPECT_EQ(loadSettingsRecord(fresh, files, ++now).movedAside, "");
}

TEST_F(SettingsRecordTest, OnlyTheNewestUnreadableCopiesAreKept) {
  const auto unreadableAt = [&](std::int64_t seconds, const std::string& text) {
    EXPECT_TRUE(files.write(platform::Folder::Documents, "bat.json", text));
    AppState fresh;
    return loadSettingsRecord(fresh, files, seconds).movedAside;
  };
  // Two in one second get told apart; numbers compare as numbers, not texts.
  EXPECT_EQ(unreadableAt(999, "a"), "bat.json.unreadable-999");
  EXPECT_EQ(unreadableAt(1000, "b"), "bat.json.unreadable-1000");
  EXPECT_EQ(unreadableAt(1000, "c"), "bat.json.unreadable-1000-2");
  EXPECT_EQ(unreadableAt(1001, "d"), "bat.json.unreadable-1001");
  std::vector<std::string> copies;
  for (const auto& name : files.list(platform::Folder::Documents))
    if (name.starts_with("bat.json.unreadable-")) copies.push_back(name);
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"bat.json.unreadable-1000", "bat.json.unreadable-1000-2",
                                              "bat.json.unreadable-1001"}));
}

std::string nestedText(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

json entryNamed(const std::string& nombre) {
  return {{"nombre", nombre}, {"jornada", "7"}, {"fecha", "d"}, {"choosen", "SM"},
          {"pronostico", toJson(Prediction::cleared())}};
}

// An earlier release stored documents nested 64 deep; one such jornada, or
// one such saved entry, made the whole record unreadable and every coupon
// disappear behind a new consent screen.
TEST_F(SettingsRecordTest, ARecordOfAnEarlierReleaseKeepsEveryOtherSaveAndIsToldOnce) {
  const std::string deepJornada = R"({"quiniela":{"jornada":"7","fecha":"d","x":)" + nestedText(62) + "}}";
  std::string deepEntry = entryNamed("Honda").dump();
  deepEntry.pop_back();
  deepEntry += R"(,"notas":)" + nestedText(63) + "}";
  const std::string text = R"({"cookies":true,"SelectedFile":"","SelectedDate":"","jornada":)" + deepJornada +
                           R"(,"saves":[)" + entryNamed("Mia").dump() + "," + deepEntry + "," +
                           entryNamed("Tuya").dump() + "]}";
  ASSERT_TRUE(files.write(platform::Folder::Documents, "bat.json", text));

  const auto load = loadSettingsRecord(app, files, 1700000000);
  EXPECT_FALSE(load.firstRun);
  EXPECT_EQ(load.movedAside, "");
  EXPECT_TRUE(load.recovered);
  EXPECT_EQ(load.recoveredSaves, 2u);
  EXPECT_EQ(load.setAsideSaves, 1u);
  EXPECT_TRUE(load.written);
  ASSERT_NE(app.gameSettings, nullptr);
  EXPECT_TRUE(app.gameSettings->cookies);
  ASSERT_EQ(app.saves->size(), 2u);
  EXPECT_EQ(app.saves->at(0).nombre, "Mia");
  EXPECT_EQ(app.saves->at(1).nombre, "Tuya");
  // Not a document this release takes: the start-up asks for the current one.
  EXPECT_FALSE(app.gameSettings->jornada);

  // What could not be used stays in the file, byte for byte.
  const std::string stored = *files.read(platform::Folder::Documents, "bat.json");
  EXPECT_NE(stored.find(json(deepEntry).dump()), std::string::npos);
  EXPECT_NE(stored.find(json(deepJornada).dump()), std::string::npos);

  // The next start reads the rewritten record as it is: nothing to tell.
  AppState next;
  const auto again = loadSettingsRecord(next, files, 1700000001);
  EXPECT_FALSE(again.recovered);
  EXPECT_FALSE(again.firstRun);
  ASSERT_EQ(next.saves->size(), 2u);
  EXPECT_EQ(next.gameSettings->keptSaves.size(), 1u);
}

// A "saves" that is not a list, nested to the limit: the next write put it
// one level deeper into the list, and the coupon saved in that run was gone
// after a restart, with no alert.
TEST_F(SettingsRecordTest, ASaveBesideASavesThatIsNotAListSurvivesARestart) {
  json deep = json::object();
  for (int level = 2; level < kRecordMaxNesting; ++level) deep = json{{"a", deep}};
  json record = {{"cookies", true}};
  record["saves"] = deep;  // the record is kRecordMaxNesting deep
  store(record);
  loadSettingsRecord(app, files);
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Nueva")));
  AppState next = restart();
  ASSERT_NE(next.gameSettings, nullptr);
  ASSERT_EQ(next.saves->size(), 1u);
  EXPECT_EQ(next.saves->at(0).nombre, "Nueva");
}

// Whatever the record holds in memory, a write that a read could not take
// back is refused and told; the file keeps its last good record.
TEST_F(SettingsRecordTest, AWriteDeeperThanAReadTakesIsRefusedAndTold) {
  store({{"cookies", true}, {"saves", {entryNamed("Mia")}}});
  loadSettingsRecord(app, files);
  const json before = stored();
  std::vector<bool> outcomes;
  app.recordWritten = [&](RecordWrite, bool written) { outcomes.push_back(written); };
  json deep = json::array();
  for (int level = 1; level < kRecordMaxNesting - 1; ++level) deep = json::array({deep});
  app.gameSettings->keptSaves.push_back(deep);  // one level more than an entry may nest
  EXPECT_FALSE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Nueva")));
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(stored(), before);
}

// The seconds in a copy's name come from the device clock; set back, it made
// the copy just moved aside look the oldest, and it went at once.
TEST_F(SettingsRecordTest, MovedAsideCopiesArePrunedByTheirFilesAgeNeverTheOneJustMade) {
  namespace fs = std::filesystem;
  const auto documents = folders.paths().documents;
  const auto now = fs::file_time_type::clock::now();
  // Named as if made in the future, and older by their files in this order.
  const struct {
    const char* name;
    int hoursOld;
  } earlier[] = {{"bat.json.unreadable-2000000003", 30}, {"bat.json.unreadable-2000000001", 20},
                 {"bat.json.unreadable-2000000002", 10}};
  for (const auto& e : earlier) {
    ASSERT_TRUE(files.write(platform::Folder::Documents, e.name, e.name));
    fs::last_write_time(documents / e.name, now - std::chrono::hours(e.hoursOld));
  }
  ASSERT_TRUE(files.write(platform::Folder::Documents, "bat.json", "{not json"));
  fs::last_write_time(documents / "bat.json", now - std::chrono::hours(40));

  AppState fresh;
  const auto load = loadSettingsRecord(fresh, files, 1000);  // the clock far behind
  EXPECT_EQ(load.movedAside, "bat.json.unreadable-1000");
  std::vector<std::string> copies;
  for (const auto& name : files.list(platform::Folder::Documents))
    if (name.starts_with("bat.json.unreadable-")) copies.push_back(name);
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"bat.json.unreadable-1000", "bat.json.unreadable-2000000001",
                                              "bat.json.unreadable-2000000002"}));
  EXPECT_EQ(files.read(platform::Folder::Documents, "bat.json.unreadable-1000"), "{not json");
}

// Every writer of the record goes through one place that tells a failure;
// the change stays in memory and the next write that can succeed stores it.
TEST_F(SettingsRecordTest, AFailedWriteIsToldAndTheNextWriteStoresEverything) {
  store({{"cookies", true}, {"saves", json::array()}});
  loadSettingsRecord(app, files);
  int told = 0;
  std::vector<RecordWrite> failed;
  app.recordWritten = [&](RecordWrite write, bool written) {
    if (written) return;
    ++told;
    failed.push_back(write);
  };
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Primera")));
  EXPECT_EQ(told, 0);

  // bat.json cannot be replaced while a folder stands in its place.
  const auto batPath = *files.path(platform::Folder::Documents, "bat.json");
  std::filesystem::remove(batPath);
  std::filesystem::create_directory(batPath);
  EXPECT_FALSE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Segunda")));
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(selectJornada(app, files, document("9")));
  EXPECT_FALSE(deleteSavedQuiniela(app, files, 1));
  EXPECT_EQ(told, 3);
  EXPECT_EQ(failed, (std::vector<RecordWrite>{RecordWrite::Coupon, RecordWrite::Settings, RecordWrite::Deletion}));
  EXPECT_EQ(app.saves->size(), 1u);
  EXPECT_EQ(app.saves->at(0).nombre, "Segunda");

  std::filesystem::remove(batPath);
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Tercera")));
  EXPECT_EQ(told, 3);
  AppState next = restart();
  ASSERT_EQ(next.saves->size(), 2u);
  EXPECT_EQ(next.saves->at(0).nombre, "Tercera");
  EXPECT_EQ(next.saves->at(1).nombre, "Segunda");
  EXPECT_EQ(next.gameSettings->jornada->jornada(), "9");
}

class SharingTest : public SettingsRecordTest {
 protected:
  void SetUp() override {
    store({{"cookies", true}, {"SelectedFile", ""}, {"SelectedDate", ""}, {"saves", json::array()},
           {"winner", toJson(Prediction::cleared())}, {"jornada", document("7").json()}});
    loadSettingsRecord(app, files);
    app.jornada = *app.gameSettings->jornada;
    app.choosen = "SM-0,75€";
  }
};

TEST_F(SharingTest, SavingAnEditedCouponStoresThePredictionTwice) {
  app.winner->row(1) = "1**";
  app.winner->row(15) = "0***";
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Mia")));
  const json file = stored();
  ASSERT_EQ(file.at("saves").size(), 1u);
  EXPECT_EQ(file.at("saves").at(0).at("pronostico"), toJson(*app.winner));
  EXPECT_EQ(file.at("winner"), toJson(*app.winner));
  EXPECT_EQ(file.at("saves").at(0).at("jornada"), "7");
  EXPECT_EQ(file.at("saves").at(0).at("fecha"), "Domingo 7");
  EXPECT_EQ(file.at("saves").at(0).at("choosen"), "SM-0,75€");
}

TEST_F(SharingTest, ASavedEntryKeepsItsPronosticoWhenTheCouponChanges) {
  app.winner->row(2) = "*X*";
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Mia")));
  app.winner->row(2) = "1X2";
  ASSERT_TRUE(insertSavedQuiniela(app, files, makeSavedQuiniela(app, "Otra")));
  const json file = stored();
  // Newest first.
  EXPECT_EQ(file.at("saves").at(0).at("nombre"), "Otra");
  EXPECT_EQ(file.at("saves").at(1).at("pronostico").at(1), "*X*");
  EXPECT_EQ(app.saves->at(1).pronostico.row(2), "*X*");
}

TEST_F(SharingTest, AfterOpeningASavedCouponEditsNoLongerReachTheRecord) {
  app.winner->row(1) = "1**";  // in the editor just before the entry is opened
  SavedQuiniela entry = makeSavedQuiniela(app, "Vieja");
  entry.pronostico.row(1) = "**2";
  entry.choosen = "R-12-4-0-9,00€";
  ASSERT_TRUE(insertSavedQuiniela(app, files, entry));
  const Prediction beforeOpening = *app.winner;

  loadSavedEntry(app, app.saves->at(0));
  EXPECT_EQ(app.winner->row(1), "**2");
  EXPECT_EQ(app.choosen, "R-12-4-0-9,00€");
  EXPECT_EQ(app.nombre, "Vieja");
  EXPECT_NE(app.winner, app.gameSettings->winner);

  app.winner->row(1) = "1X2";
  ASSERT_TRUE(selectJornada(app, files, document("8")));
  EXPECT_EQ(stored().at("winner"), toJson(beforeOpening));
  // The opened entry is not shared with the editor either.
  EXPECT_EQ(stored().at("saves").at(0).at("pronostico").at(0), "**2");

  // The next start puts the record's prediction into the editor.
  AppState next = restart();
  EXPECT_EQ(*next.winner, beforeOpening);
}

TEST_F(SharingTest, SavesIsOneListUnderBothNames) {
  app.gameSettings->saves->push_back(makeSavedQuiniela(app, "ViaRecord"));
  ASSERT_EQ(app.saves->size(), 1u);
  app.saves->push_back(makeSavedQuiniela(app, "ViaApp"));
  EXPECT_EQ(app.gameSettings->saves->size(), 2u);

  ASSERT_TRUE(deleteSavedQuiniela(app, files, 0));
  EXPECT_EQ(app.gameSettings->saves->size(), 1u);
  EXPECT_EQ(stored().at("saves").at(0).at("nombre"), "ViaApp");
  EXPECT_FALSE(deleteSavedQuiniela(app, files, 5));
}

TEST_F(SharingTest, DeletingTheFirstOfThreeKeepsTheOthersInOrder) {
  for (const char* name : {"C", "B", "A"}) insertSavedQuiniela(app, files, makeSavedQuiniela(app, name));
  ASSERT_TRUE(deleteSavedQuiniela(app, files, 0));
  const json saves = stored().at("saves");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves.at(0).at("nombre"), "B");
  EXPECT_EQ(saves.at(1).at("nombre"), "C");
}

TEST_F(SharingTest, AFailedWriteKeepsTheChangeInMemory) {
  platform::FolderPaths broken = folders.paths();
  broken.documents = folders.root() / "missing" / "documents";
  platform::Files unwritable{broken};
  const json before = stored();
  EXPECT_FALSE(insertSavedQuiniela(app, unwritable, makeSavedQuiniela(app, "Mia")));
  EXPECT_EQ(app.saves->size(), 1u);
  EXPECT_EQ(stored(), before);
  // A later write that succeeds stores it.
  ASSERT_TRUE(writeGameSettings(app, files, RecordWrite::Settings));
  EXPECT_EQ(stored().at("saves").size(), 1u);
}

TEST_F(SharingTest, SelectedJornadaIsStoredWhole) {
  auto doc = JornadaDocument::parse(
      R"({"quiniela":{"jornada":"12","fecha":"x","analisis":"1;A;B|","general4U":"z|"},"otra":[1]})");
  ASSERT_TRUE(doc);
  ASSERT_TRUE(selectJornada(app, files, *doc));
  EXPECT_EQ(stored().at("jornada"), doc->json());
  AppState next = restart();
  ASSERT_TRUE(next.gameSettings->jornada);
  EXPECT_EQ(next.gameSettings->jornada->json(), doc->json());
}

}  // namespace
}  // namespace mg::app
