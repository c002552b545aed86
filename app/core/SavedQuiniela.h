#pragma once
// A saved coupon, one entry of the saved list (newest first).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "app/core/Prediction.h"
#include "common/bets/ColumnFilters.h"

namespace mg::app {

struct SavedQuiniela {
  std::string nombre;
  std::string jornada;     // the jornada number as text
  std::string fecha;
  Prediction pronostico;   // a copy, never the list being edited
  std::string choosen;     // the bet-type code
  // Keys this app does not know (a newer version's), written back unchanged.
  nlohmann::json otherKeys = nlohmann::json::object();

  bool operator==(const SavedQuiniela&) const = default;
};

nlohmann::json toJson(const SavedQuiniela& entry);
// Texts that are missing read as ""; an entry that is not an object, whose
// "pronostico" is not 16 texts or whose other known keys are not texts cannot
// be used and gives nothing (the settings record keeps it as it is).
std::optional<SavedQuiniela> savedQuinielaFromJson(const nlohmann::json& value);

// The filters of a filtered direct coupon live under the key "filtros", as
// the text the "mgg" payload carries them in (common/wire/FilterPart.h): an
// app that does not know filters keeps the key among its unknown keys and
// writes it back unchanged.
inline constexpr std::string_view kFiltersKey = "filtros";
// Sets the key, or removes it when no condition is on.
void keepFilters(SavedQuiniela& entry, const bets::ColumnFilters& filters);
// The entry's filters; none when no condition is on or the key does not read.
bets::ColumnFilters savedFilters(const SavedQuiniela& entry);

nlohmann::json toJson(const Prediction& prediction);
std::optional<Prediction> predictionFromJson(const nlohmann::json& value);

}  // namespace mg::app
