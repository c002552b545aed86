#include "app/core/SavedQuiniela.h"

#include "common/wire/FilterPart.h"

#include "documents/JsonText.h"

namespace mg::app {

nlohmann::json toJson(const Prediction& prediction) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : prediction.rows) rows.push_back(row);
  return rows;
}

std::optional<Prediction> predictionFromJson(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != kPredictionRows) return std::nullopt;
  Prediction p;
  for (std::size_t i = 0; i < p.rows.size(); ++i) {
    if (!value[i].is_string()) return std::nullopt;
    p.rows[i] = value[i].get<std::string>();
  }
  return p;
}

namespace {
constexpr const char* kTextKeys[] = {"nombre", "jornada", "fecha", "choosen"};
}  // namespace

nlohmann::json toJson(const SavedQuiniela& entry) {
  nlohmann::json out = entry.otherKeys.is_object() ? entry.otherKeys : nlohmann::json::object();
  out["nombre"] = entry.nombre;
  out["jornada"] = entry.jornada;
  out["fecha"] = entry.fecha;
  out["pronostico"] = toJson(entry.pronostico);
  out["choosen"] = entry.choosen;
  return out;
}

std::optional<SavedQuiniela> savedQuinielaFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  auto it = value.find("pronostico");
  if (it == value.end()) return std::nullopt;
  auto pronostico = predictionFromJson(*it);
  if (!pronostico) return std::nullopt;
  // A text key of another type could not be written back as it was.
  for (const char* key : kTextKeys)
    if (auto field = value.find(key); field != value.end() && !field->is_string()) return std::nullopt;
  SavedQuiniela entry;
  entry.otherKeys = membersOtherThan(value, {"nombre", "jornada", "fecha", "choosen", "pronostico"});
  entry.nombre = stringField(value, "nombre").value_or("");
  entry.jornada = stringField(value, "jornada").value_or("");
  entry.fecha = stringField(value, "fecha").value_or("");
  entry.choosen = stringField(value, "choosen").value_or("");
  entry.pronostico = std::move(*pronostico);
  return entry;
}

void keepFilters(SavedQuiniela& entry, const bets::ColumnFilters& filters) {
  const std::string key(kFiltersKey);
  if (!entry.otherKeys.is_object()) entry.otherKeys = nlohmann::json::object();
  if (filters.any()) entry.otherKeys[key] = wire::writeFilterPart(filters);
  else entry.otherKeys.erase(key);
}

bets::ColumnFilters savedFilters(const SavedQuiniela& entry) {
  if (!entry.otherKeys.is_object()) return {};
  const auto at = entry.otherKeys.find(std::string(kFiltersKey));
  if (at == entry.otherKeys.end() || !at->is_string()) return {};
  return wire::readFilterPart(at->get<std::string>()).filters.value_or(bets::ColumnFilters{});
}

}  // namespace mg::app
