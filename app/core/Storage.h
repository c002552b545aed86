#pragma once
// A record to and from a JSON file of the documents folder. saveTable replaces
// the file atomically, so a crash or a full disk never leaves half a record;
// a failed write gives false and the caller's change stays in memory only.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

#include "app/data/JornadaDocument.h"
#include "platform/Files.h"

namespace mg::app {

bool saveTable(const platform::Files& files, std::string_view name, const nlohmann::json& record);
// Nothing when the file is missing or does not decode as JSON.
std::optional<nlohmann::json> loadTable(const platform::Files& files, std::string_view name);
// The same steps from another folder (the shipped red.json among the resources).
std::optional<nlohmann::json> loadTableFrom(const platform::Files& files, platform::Folder folder,
                                            std::string_view name);

// A cached jornada document; nothing when it is missing or not a jornada document.
std::optional<JornadaDocument> loadJornadaFile(const platform::Files& files, std::string_view name);

}  // namespace mg::app
