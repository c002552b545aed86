#pragma once
// The menu's texts and the rules of its two labels.
#include <optional>
#include <string>

#include "documents/JornadaDocument.h"

namespace mg::app {

inline constexpr const char* kMenuTitle = "Seleccione una opción";
inline constexpr const char* kSelectJornadaButton = "Seleccionar jornada";
inline constexpr const char* kSelectedPrefix = "Jornada seleccionada: ";
inline constexpr const char* kJackpotPrefix = "BOTE: ";
inline constexpr const char* kJornadaUnavailable = "Jornada no disponible";
inline constexpr const char* kCurrentUnavailable = "Jornada actual no disponible";
inline constexpr const char* kMenuNoJornadaDownloaded =
    "No se pudieron descargar datos de jornada\nVerifique su conexión de datos";

// "Jornada seleccionada: " and the document's jornada (nothing after it
// when there is no document or no number as text).
std::string selectedJornadaText(const std::optional<JornadaDocument>& jornada);

// "BOTE: " and bote when bote is longer than 3 bytes of UTF-8 (the euro sign
// alone is 3); empty otherwise, also without bote.
std::string jackpotText(const JornadaDocument& jornada);

}  // namespace mg::app
