#pragma once
// The settings record gameSettings, stored whole as bat.json. Its saves and
// winner are shared, not copied: the app state holds the very same list
// objects (see SettingsRecord.h for when the two part ways).
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Prediction.h"
#include "app/core/SavedQuiniela.h"
#include "app/data/JornadaDocument.h"

namespace mg::app {

using SavedList = std::vector<SavedQuiniela>;

struct GameSettings {
  bool cookies = false;
  std::string SelectedFile;
  std::string SelectedDate;
  std::shared_ptr<SavedList> saves;       // null: the file held no "saves"
  std::shared_ptr<Prediction> winner;     // null: the file held no "winner"
  std::optional<JornadaDocument> jornada; // the jornada last selected
};

nlohmann::json toJson(const GameSettings& record);
// Nothing unless value is an object. Within it, a key of the wrong type reads
// as absent, and saved entries that cannot be opened are left out.
std::optional<GameSettings> gameSettingsFromJson(const nlohmann::json& value);

}  // namespace mg::app
