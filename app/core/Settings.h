#pragma once
// The settings record gameSettings, stored whole as bat.json. Its saves and
// winner are shared, not copied: the app state holds the very same list
// objects (see SettingsRecord.h for when the two part ways).
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Prediction.h"
#include "app/core/SavedQuiniela.h"
#include "documents/JornadaDocument.h"

namespace mg::app {

using SavedList = std::vector<SavedQuiniela>;

struct GameSettings {
  bool cookies = false;
  std::string SelectedFile;
  std::string SelectedDate;
  std::shared_ptr<SavedList> saves;       // null: the file held no "saves"
  std::shared_ptr<Prediction> winner;     // null: the file held no usable "winner"
  std::optional<JornadaDocument> jornada; // the jornada last selected

  // What the file held that this app cannot use (a damaged entry, or one of a
  // newer version), written back exactly as it came so that no write loses
  // it. A usable winner or jornada set later takes the place of the kept one.
  std::vector<nlohmann::json> keptSaves;  // written after the usable entries
  std::optional<nlohmann::json> keptWinner;
  std::optional<nlohmann::json> keptJornada;
  nlohmann::json otherKeys = nlohmann::json::object();  // keys this app does not know

  // The file could not be read and could not be moved aside either: no write
  // of this run may replace it.
  bool fileMustStay = false;
};

// Usable entries first (as the list holds them), then the kept ones.
nlohmann::json toJson(const GameSettings& record);
// Nothing unless value is an object. Within it, cookies, SelectedFile and
// SelectedDate of the wrong type read as absent; saved entries, winner and
// jornada that cannot be used are kept aside (see GameSettings). A "saves"
// that is not a list is kept as one entry of the list, or, when it nests too
// deep to stand one level lower, in its set-aside form (RecordSalvage.h).
std::optional<GameSettings> gameSettingsFromJson(const nlohmann::json& value);

// The record as bat.json holds it; nothing when that text would be larger or
// nest deeper than a read of the record takes, since such a file could not be
// read back.
std::optional<std::string> recordText(const GameSettings& record);

struct RecordRead {
  GameSettings record;
  // The text was not as this release writes it: some of it was set aside.
  bool damaged = false;
};
// The record from the text of bat.json, read leniently (RecordSalvage.h);
// nothing when there is nothing to salvage.
std::optional<RecordRead> readRecordText(std::string_view text);

}  // namespace mg::app
