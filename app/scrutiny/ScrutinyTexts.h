#pragma once
// The scrutinizer's and its detail overlay's own texts and names, exactly as
// the user sees them.
#include <string_view>

namespace mg::app {

inline constexpr std::string_view kScrutinyScene = "escruta";
inline constexpr std::string_view kDetailOverlay = "resul";
// The overlay writes this into escena; note the final "t".
inline constexpr std::string_view kDetailEscena = "result";
// The name under which the overlay receives the results.
inline constexpr std::string_view kDetailResultsParam = "winner";

inline constexpr std::string_view kReadFileButton = "Leer archivo de desarrollo";
inline constexpr std::string_view kSelectJornadaButton = "Seleccionar jornada";
inline constexpr std::string_view kScrutinizeButton = "Escrutar";
inline constexpr std::string_view kColumnFileType = "text/plain";
// The title the file chooser shows while the user picks a column file.
inline constexpr std::string_view kPickTitle = "Seleccione archivo a escrutar";

inline constexpr std::string_view kScrutinyTitle = "Escrutador de Quiniela";
inline constexpr std::string_view kNoFileChosen = "Debe seleccionar un archivo as escrutar\nPulse Leer Archivo";
inline constexpr std::string_view kFileNotFound = "No se encontró el archivo: \nPulse Leer Archivo";
inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kReadError =
    "Error leyendo.\nComprube permiso de lectura/escritura de la aplicación.";
inline constexpr std::string_view kInfoTitle = "Info";
inline constexpr std::string_view kJornadaUnavailable = "Jornada no disponible.";

// Shown in the empty summary list until a file is read.
inline constexpr std::string_view kStartHint = "Lea un archivo y pulse Escrutar";

inline constexpr std::string_view kDetailTitle = "Detalle de Jugadas";
inline constexpr std::string_view kCloseButton = "Cerrar";
// The color of a sign that hit, as six hexadecimal digits for hex().
inline constexpr std::string_view kHitColorHex = "00bf16";

// The file manager reports an unreadable pick with this code.
inline constexpr int kPickErrorUnreadable = 2;

}  // namespace mg::app
