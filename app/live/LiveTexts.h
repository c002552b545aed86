#pragma once
// The live results screen's own texts, exactly as the user sees them.
#include <string_view>

namespace mg::app {

inline constexpr std::string_view kLiveScene = "live";
inline constexpr std::string_view kLiveTitle = "Resultados en directo hoy";
inline constexpr std::string_view kLiveBack = "<";
inline constexpr std::string_view kLiveRefreshImage = "rf.png";
inline constexpr std::string_view kLiveGoalImage = "gol.png";
inline constexpr std::string_view kLiveBusyText = "ACTUALIZANDO RESULTADOS";
inline constexpr std::string_view kLiveUpdatedPrefix = "Actualizado: ";
inline constexpr std::string_view kLiveTodayPrefix = "Hoy a las ";
inline constexpr std::string_view kLiveNoMatches = "No hay ningún partido en juego";
inline constexpr std::string_view kLiveLastGoalTitle = "Último Gol";
inline constexpr std::string_view kLiveHint = "Pulse ↻ para ver los partidos de hoy";
inline constexpr std::string_view kLiveOffline = "Sin conexión";

inline constexpr std::string_view kLiveErrorTitle = "Error";
inline constexpr std::string_view kLiveOk = "Ok";
inline constexpr std::string_view kLiveNotDownloaded =
    "No se pudieron descargar datos de resultados\nVerifique su conexión de datos";
inline constexpr std::string_view kLiveUnavailable = "Información no disponible, intentelo más tarde";

}  // namespace mg::app
