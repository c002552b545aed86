#pragma once
// The alerts of the start-up.
namespace mg::app {

inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kOkButton = "Ok";
inline constexpr const char* kNoJornadaDownloaded =
    "No se pudieron descargar datos de jornada\nVerifique su conexión de datos";
inline constexpr const char* kMaintenance = "Aplicación en mantenimiento\nIntentelo más tarde";
inline constexpr const char* kDownloadFailed = "Error en la descarga\nIntentelo de nuevo";

}  // namespace mg::app
