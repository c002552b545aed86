#pragma once
// The editor's own texts (the checks' messages live with the model).
#include <string_view>

namespace mg::app {

inline constexpr std::string_view kRefreshingText = "ACTUALIZANDO RESULTADOS";
inline constexpr std::string_view kResultsNotDownloaded =
    "No se pudieron descargar datos de resultados\nVerifique su conexión de datos";
inline constexpr std::string_view kResultsUnavailable = "Información no disponible, intentelo más tarde";
inline constexpr std::string_view kIncompleteList =
    "Información no disponible.\nSeleccione de nuevo la jornada\nen el menu 'Seleccionar Jornada'";
inline constexpr std::string_view kJornadaNotDownloaded =
    "No se pudieron descargar datos de jornada\nVerifique su conexión de datos";
inline constexpr std::string_view kJornadaUnavailableText = "Jornada no disponible";
inline constexpr std::string_view kAddHintText = "Pulse Añadir para crear una quiniela";
inline constexpr std::string_view kSelectionTitlePrefix = "Añadir quiniela para la Jornada ";
// The detail line of a bet-type row whose code this app cannot play.
inline constexpr std::string_view kBetTypeUnplayableDetail = "No disponible en esta versión de la aplicación";

}  // namespace mg::app
