#pragma once
// Builders of the cached documents the scrutinizer takes its results from.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace mg::app::testing {

// A live record of row `row`: finished ("Fin" as field 5) with `sign` as
// field 8, or in play at minute 60 with the sign of the score so far.
inline std::string liveRecord(int row, const std::string& sign, bool finished) {
  return std::to_string(row) + ";Local" + std::to_string(row) + ";Visitante" + std::to_string(row) + ";;" +
         (finished ? "Fin" : "60'") + ";" + (finished ? "Fin" : "2T") + ";1-0;" + sign;
}

// Fifteen live records, each followed by "|"; the first `finished` rows are
// over, with the signs of `signs` (one character per row 1 to 14).
inline std::string liveList(const std::string& signs, int finished, int records = 15) {
  std::string list;
  for (int row = 1; row <= records; ++row) {
    const std::string sign = row <= 14 ? std::string(1, signs[static_cast<std::size_t>(row - 1)]) : "1";
    list += liveRecord(row, sign, row <= finished) + "|";
  }
  return list;
}

inline std::string liveJson(const std::string& partidos) {
  return nlohmann::json{{"update", {{"partidos", partidos}, {"fecha", "21:50"}}}}.dump();
}

// The previous-jornada list: fifteen records of row, teams and result.
inline std::string ultimaList(const std::string& signs, int records = 15) {
  std::string list;
  for (int row = 1; row <= records; ++row) {
    const std::string result = row <= 14 ? std::string(1, signs[static_cast<std::size_t>(row - 1)]) : "2-1";
    list += std::to_string(row) + ";Casa" + std::to_string(row) + ";Fuera" + std::to_string(row) + ";" + result + "|";
  }
  return list;
}

inline nlohmann::json jornadaJson(const std::string& number, const std::string& fecha = "",
                                  const std::string& ultima = "") {
  nlohmann::json quiniela = {{"jornada", number}};
  if (!fecha.empty()) quiniela["fecha"] = fecha;
  if (!ultima.empty()) quiniela["ultima"] = ultima;
  return nlohmann::json{{"quiniela", quiniela}};
}

inline std::string jornadaBody(const std::string& number, const std::string& fecha = "",
                               const std::string& ultima = "") {
  return jornadaJson(number, fecha, ultima).dump();
}

}  // namespace mg::app::testing
