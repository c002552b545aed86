#include "platform/FileManager.h"

namespace mg::platform {

std::shared_ptr<const ReadOnlyFile> FileManager::openPicked(const Files& files, const std::string& fileName) const {
  const auto path = files.path(Folder::Temporary, fileName);
  return path ? openReadOnlyFile(path->string()) : nullptr;
}

}  // namespace mg::platform
