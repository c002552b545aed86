#include "app/core/Settings.h"

#include "app/core/RecordSalvage.h"
#include "common/JsonNesting.h"
#include "common/Limits.h"
#include "documents/JsonText.h"

namespace mg::app {

nlohmann::json toJson(const GameSettings& record) {
  nlohmann::json out = record.otherKeys.is_object() ? record.otherKeys : nlohmann::json::object();
  out["cookies"] = record.cookies;
  out["SelectedFile"] = record.SelectedFile;
  out["SelectedDate"] = record.SelectedDate;
  nlohmann::json saves = nlohmann::json::array();
  if (record.saves)
    for (const auto& entry : *record.saves) saves.push_back(toJson(entry));
  for (const auto& kept : record.keptSaves) saves.push_back(kept);
  out["saves"] = std::move(saves);
  if (record.winner)
    out["winner"] = toJson(*record.winner);
  else if (record.keptWinner)
    out["winner"] = *record.keptWinner;
  if (record.jornada)
    out["jornada"] = record.jornada->json();
  else if (record.keptJornada)
    out["jornada"] = *record.keptJornada;
  return out;
}

std::optional<GameSettings> gameSettingsFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  GameSettings record;
  record.otherKeys =
      membersOtherThan(value, {"cookies", "SelectedFile", "SelectedDate", "saves", "winner", "jornada"});
  if (auto it = value.find("cookies"); it != value.end() && it->is_boolean())
    record.cookies = it->get<bool>();
  record.SelectedFile = stringField(value, "SelectedFile").value_or("");
  record.SelectedDate = stringField(value, "SelectedDate").value_or("");
  if (auto it = value.find("saves"); it != value.end()) {
    record.saves = std::make_shared<SavedList>();
    if (it->is_array()) {
      for (const auto& item : *it) {
        if (auto entry = savedQuinielaFromJson(item))
          record.saves->push_back(std::move(*entry));
        else
          record.keptSaves.push_back(item);
      }
    } else if (nestingWithin(*it, kRecordMaxNesting - 2)) {
      // Not a list at all: kept as one entry, since "saves" must be a list.
      record.keptSaves.push_back(*it);
    } else {
      // One level lower it would make the record deeper than a read takes.
      record.keptSaves.push_back(setAsideForm(dumpJson(*it)));
    }
  }
  if (auto it = value.find("winner"); it != value.end()) {
    if (auto winner = predictionFromJson(*it))
      record.winner = std::make_shared<Prediction>(*winner);
    else
      record.keptWinner = *it;
  }
  if (auto it = value.find("jornada"); it != value.end()) {
    if (auto doc = JornadaDocument::fromJson(*it))
      record.jornada = std::move(*doc.value);
    else
      record.keptJornada = *it;
  }
  return record;
}

std::optional<std::string> recordText(const GameSettings& record) {
  std::string text = dumpJson(toJson(record));
  if (text.size() > kRecordMaxBytes || !mg::jsonNestingWithin(text, kRecordMaxNesting)) return std::nullopt;
  return text;
}

std::optional<RecordRead> readRecordText(std::string_view text) {
  auto salvage = salvageRecordText(text);
  if (!salvage) return std::nullopt;
  auto record = gameSettingsFromJson(salvage->value);
  if (!record) return std::nullopt;
  return RecordRead{std::move(*record), salvage->damaged};
}

}  // namespace mg::app
