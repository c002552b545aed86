#pragma once
// What the column export says to the user.
#include <string_view>

namespace mg::app {

inline constexpr std::string_view kAutoSavePrefix = "Autoguardada_";
inline constexpr std::string_view kUnsavedName = "Jugada";

inline constexpr std::string_view kExportTitle = "Información";
inline constexpr std::string_view kExportQuestion =
    "Para generar las columnas previamente debe visualizar un video.\n\n"
    "¿Quiere generar las columnas de esta quiniela?\n\n"
    "Se generará un archivo de texto en la carpeta de descargas.";
inline constexpr std::string_view kExportYes = "Si";
inline constexpr std::string_view kExportCancel = "Cancelar";
inline constexpr std::string_view kAfterVideoText = "Compruebe la carpeta de descargas después del video.";
inline constexpr std::string_view kWaitForVideoText =
    "Espere un momento a que haya un video disponible para obtener el desarrollo y pulse de nuevo.";
inline constexpr std::string_view kGenerationFailedText = "Error generando archivo, inténtelo más tarde";
inline constexpr std::string_view kSavedToDownloadsText = "Desarrollo guardado en la carpeta de descargas";
// After the sentence above, the name of the file written there.
inline constexpr std::string_view kSavedFileLead = "\nArchivo: ";
inline constexpr std::string_view kCopyFailedText = "Error guardando archivo.";
inline constexpr std::string_view kOk = "Ok";
// The message line while a long export arrives: this, the megabytes that
// have come, and " de " with the development's size.
inline constexpr std::string_view kDownloadingPrefix = "Descargando ";
inline constexpr std::string_view kDownloadingOf = " de ";
// Leaving the coupon while the columns download, or before a downloaded
// file was copied.
inline constexpr std::string_view kExportCancelledText =
    "Exportación cancelada al salir de la quiniela.\nNo se guardó ningún archivo en descargas.";
// "Si" pressed without a connection: told before any video is shown.
inline constexpr std::string_view kExportOfflineText = "Sin conexión: la exportación necesita datos";

}  // namespace mg::app
