#pragma once
// A fresh folder tree under the system's temporary directory, removed again on
// destruction, so each test gets documents, temporary and downloads folders of
// its own.
#include <filesystem>

#include "platform/Files.h"

namespace mg::platform {

class TempFolders {
 public:
  // resources: the folder the app's images and shipped files come from; when
  // empty, an empty "resources" folder inside the tree.
  explicit TempFolders(std::filesystem::path resources = {});
  ~TempFolders();
  TempFolders(const TempFolders&) = delete;
  TempFolders& operator=(const TempFolders&) = delete;

  const std::filesystem::path& root() const { return root_; }
  const FolderPaths& paths() const { return paths_; }

 private:
  std::filesystem::path root_;
  FolderPaths paths_;
};

}  // namespace mg::platform
