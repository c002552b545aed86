#include "app/core/Storage.h"

#include "app/data/JsonText.h"

namespace mg::app {

bool saveTable(const platform::Files& files, std::string_view name, const nlohmann::json& record) {
  return files.write(platform::Folder::Documents, name, dumpJson(record));
}

std::optional<nlohmann::json> loadTableFrom(const platform::Files& files, platform::Folder folder,
                                            std::string_view name) {
  auto text = files.read(folder, name);
  if (!text) return std::nullopt;
  return parseJson(*text);
}

std::optional<nlohmann::json> loadTable(const platform::Files& files, std::string_view name) {
  return loadTableFrom(files, platform::Folder::Documents, name);
}

std::optional<JornadaDocument> loadJornadaFile(const platform::Files& files, std::string_view name) {
  auto json = loadTable(files, name);
  if (!json) return std::nullopt;
  auto doc = JornadaDocument::fromJson(std::move(*json));
  if (!doc) return std::nullopt;
  return std::move(*doc.value);
}

}  // namespace mg::app
