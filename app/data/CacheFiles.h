#pragma once
// Names of the documents-folder files that the data-server requests fill.
// The documents' own files follow the one name rule (documents/DocumentName.h):
// jornada numbers reach file names only as the text 1 to 90 without spaces or
// leading zeros; anything else gives no name, so no caller can build a name
// like "mg../x.json" out of a document's field.
#include <optional>
#include <string>
#include <string_view>

#include "documents/DocumentName.h"

namespace mg::app {

using mg::kBetTypeTableFile;
using mg::kCurrentJornadaFile;
using mg::kTodayLiveFile;
inline constexpr std::string_view kSettingsFile = "bat.json";

std::optional<std::string> jornadaFile(std::string_view number);  // "mg" + N + ".json"
std::optional<std::string> liveFile(std::string_view number);     // "live" + N + ".json"
std::optional<std::string> columnFile(std::string_view number);   // "Marcagoles" + N + ".txt"

// The file a request of code with argument fills: "mgc" ".", "mgj" N, "mgl" N,
// "mgl" "0", "mgr" ".". The column request "mgg" is named after the selected
// jornada rather than its argument: use columnFile. Anything else: nothing.
std::optional<std::string> cacheFileFor(std::string_view code, std::string_view argument);

}  // namespace mg::app
