#pragma once
// The app's folders and the file operations it needs. Callers pass plain file
// names only; a name with a path separator, "..", "." or a NUL is refused, so
// no caller can reach outside its folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::platform {

enum class Folder { Documents, Resources, Temporary, Downloads };

struct FolderPaths {
  std::filesystem::path documents;
  std::filesystem::path resources;
  std::filesystem::path temporary;
  std::filesystem::path downloads;
};

class Files {
 public:
  explicit Files(FolderPaths paths);

  static bool isPlainName(std::string_view name);

  const FolderPaths& paths() const { return paths_; }
  // Full path of a plain name in a folder; nothing for a refused name.
  std::optional<std::filesystem::path> path(Folder folder, std::string_view name) const;

  // Creates the documents, temporary and downloads folders when missing; false
  // when one of them is still not a folder afterwards.
  bool createFolders() const;

  bool exists(Folder folder, std::string_view name) const;
  std::optional<std::string> read(Folder folder, std::string_view name) const;
  // Lines without their "\n" (a trailing "\r" is removed too).
  std::optional<std::vector<std::string>> readLines(Folder folder, std::string_view name) const;
  // Replaces the file atomically: the data goes to a temporary file in the same
  // folder that is renamed over the target, so a crash never leaves half a file.
  bool write(Folder folder, std::string_view name, std::string_view data) const;
  // The same, but the temporary file is read back from the disk once it is
  // synced and handed to check; the target is replaced only when check gives
  // true, so a write whose file would not read back never takes its place.
  using WriteCheck = std::function<bool(std::string_view written)>;
  bool write(Folder folder, std::string_view name, std::string_view data, const WriteCheck& check) const;
  // True when the file was there and is gone; folders are never removed.
  bool remove(Folder folder, std::string_view name) const;
  // Copies between folders, atomically on the target side.
  bool copy(Folder from, std::string_view fromName, Folder to, std::string_view toName) const;
  // Renames a file within its folder; false when from is missing or to exists.
  bool rename(Folder folder, std::string_view from, std::string_view to) const;
  // Names of the regular files in a folder, in no particular order.
  std::vector<std::string> list(Folder folder) const;

  // True for the name of a temporary file that write() or copy() makes and
  // renames, or that a download fills before it takes its target's place;
  // one that is still there was left by an interrupted write.
  static bool isInterruptedWrite(std::string_view name);
  // The file a download of this process fills before it takes its target's
  // place (".download-PID-ID.part"), the start those of this process share,
  // and whether a name is such a file of any process.
  static std::string downloadPartName(std::uint64_t id);
  static std::string downloadPartPrefix();
  static bool isDownloadPart(std::string_view name);
  // Removes such leftovers from a folder (nothing else); gives how many went.
  std::size_t removeInterruptedWrites(Folder folder) const;

 private:
  const std::filesystem::path& folderPath(Folder folder) const;

  FolderPaths paths_;
};

}  // namespace mg::platform
