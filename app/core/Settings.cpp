#include "app/core/Settings.h"

#include "app/data/JsonText.h"

namespace mg::app {

nlohmann::json toJson(const GameSettings& record) {
  nlohmann::json out = nlohmann::json::object();
  out["cookies"] = record.cookies;
  out["SelectedFile"] = record.SelectedFile;
  out["SelectedDate"] = record.SelectedDate;
  nlohmann::json saves = nlohmann::json::array();
  if (record.saves)
    for (const auto& entry : *record.saves) saves.push_back(toJson(entry));
  out["saves"] = std::move(saves);
  if (record.winner) out["winner"] = toJson(*record.winner);
  if (record.jornada) out["jornada"] = record.jornada->json();
  return out;
}

std::optional<GameSettings> gameSettingsFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  GameSettings record;
  if (auto it = value.find("cookies"); it != value.end() && it->is_boolean())
    record.cookies = it->get<bool>();
  record.SelectedFile = stringField(value, "SelectedFile").value_or("");
  record.SelectedDate = stringField(value, "SelectedDate").value_or("");
  if (auto it = value.find("saves"); it != value.end() && it->is_array()) {
    record.saves = std::make_shared<SavedList>();
    for (const auto& item : *it)
      if (auto entry = savedQuinielaFromJson(item)) record.saves->push_back(std::move(*entry));
  }
  if (auto it = value.find("winner"); it != value.end())
    if (auto winner = predictionFromJson(*it)) record.winner = std::make_shared<Prediction>(*winner);
  if (auto it = value.find("jornada"); it != value.end())
    if (auto doc = JornadaDocument::fromJson(*it)) record.jornada = std::move(*doc.value);
  return record;
}

}  // namespace mg::app
