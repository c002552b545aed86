#pragma once
// A record to and from a JSON file of the documents folder. saveTable replaces
// the file atomically, so a crash or a full disk never leaves half a record;
// a failed write gives false and the caller's change stays in memory only.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "documents/JornadaDocument.h"
#include "documents/LiveDocument.h"
#include "platform/Files.h"

namespace mg::app {

bool saveTable(const platform::Files& files, std::string_view name, const nlohmann::json& record);
// Nothing when the file is missing or does not decode as JSON.
std::optional<nlohmann::json> loadTable(const platform::Files& files, std::string_view name);
// The same steps from another folder (the shipped red.json among the resources).
std::optional<nlohmann::json> loadTableFrom(const platform::Files& files, platform::Folder folder,
                                            std::string_view name);

// A cached jornada document; nothing when it is missing or not a jornada
// document (larger or deeper than a document may be included).
std::optional<JornadaDocument> loadJornadaFile(const platform::Files& files, std::string_view name);
// A cached live document, held to the same limits; nothing when it is missing
// or not a live document.
std::optional<LiveDocument> loadLiveFile(const platform::Files& files, std::string_view name);

// How many files moved aside by moveAsideUnreadable are kept per name.
inline constexpr std::size_t kUnreadableCopiesKept = 3;
// Renames a documents-folder file that could not be read to
// name + ".unreadable-" + nowSeconds (with "-2", "-3"... when that is taken),
// so that a fresh file may take its place without destroying it, and removes
// the oldest such copies beyond kUnreadableCopiesKept, oldest by the files'
// own age and never the one just made. Gives the new name, or
// nothing when the file could not be moved (it must then be left alone).
std::optional<std::string> moveAsideUnreadable(const platform::Files& files, std::string_view name,
                                               std::int64_t nowSeconds);

// Removes what interrupted writes left in the folders the app writes to
// (documents, temporary, downloads); only the writes' own temporary files.
std::size_t removeInterruptedWrites(const platform::Files& files);

}  // namespace mg::app
