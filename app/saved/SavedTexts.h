#pragma once
// The texts of the save dialog and of the saved list, exactly as the user sees them.
#include <string_view>

namespace mg::app {

// Save dialog.
inline constexpr std::string_view kSaveTitle = "Guardar Quiniela";
inline constexpr std::string_view kSaveJornadaPrefix = "Jornada ";
inline constexpr std::string_view kSaveHint = "Escriba un nombre para esta quiniela";
inline constexpr std::string_view kSaveOk = "OK";
inline constexpr std::string_view kInvalidNameTitle = "Marcagoles";
inline constexpr std::string_view kInvalidNameText = "Introduzca un nombre válido\nMáximo 15 caracteres";

// Saved list.
inline constexpr std::string_view kNoSavesTitle = "Marcagoles";
inline constexpr std::string_view kNoSavesText = "No tiene ninguna quiniela guardada";
inline constexpr std::string_view kNoSavesHint = "Guarde una quiniela para verla aquí";
inline constexpr std::string_view kOpeningWhatsapp = "Abriendo Whatsapp...";
// Sharing on a desktop, where the text goes to the clipboard.
inline constexpr std::string_view kCopyingText = "Copiando el texto...";
inline constexpr std::string_view kSharedTitle = "Compartir";
inline constexpr std::string_view kCopiedText = "Texto de la quiniela copiado al portapapeles.\nPéguelo en WhatsApp o donde quiera.";
inline constexpr std::string_view kCopyFailedText = "No se pudo copiar el texto al portapapeles.";
inline constexpr std::string_view kRowJornadaPrefix = "Jornada ";
inline constexpr std::string_view kDirectBetRowText = "Método directo";

// An entry whose jornada document can be neither read from the cache nor
// fetched again: the same words the app uses for any jornada download.
inline constexpr std::string_view kEntryJornadaTitle = "Error";
inline constexpr std::string_view kEntryJornadaNotDownloaded =
    "No se pudieron descargar datos de jornada\nVerifique su conexión de datos";
inline constexpr std::string_view kEntryJornadaUnreadable = "Jornada no disponible";

inline constexpr std::string_view kOkButton = "Ok";

// Images of the row buttons: open (and its pressed look), share, delete.
inline constexpr std::string_view kOpenImage = "s2.png";
inline constexpr std::string_view kOpenPressedImage = "s1.png";
inline constexpr std::string_view kShareImage = "w1.png";
inline constexpr std::string_view kDeleteImage = "e2.png";

}  // namespace mg::app
