#include "app/core/Storage.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "documents/JsonText.h"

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
  auto text = files.read(platform::Folder::Documents, name);
  if (!text) return std::nullopt;
  auto doc = JornadaDocument::parse(*text);
  if (!doc) return std::nullopt;
  return std::move(*doc.value);
}

std::optional<LiveDocument> loadLiveFile(const platform::Files& files, std::string_view name) {
  auto text = files.read(platform::Folder::Documents, name);
  if (!text) return std::nullopt;
  auto doc = LiveDocument::parse(*text);
  if (!doc) return std::nullopt;
  return std::move(*doc.value);
}

namespace {

constexpr std::string_view kUnreadableMark = ".unreadable-";

// The stamp and the counter of a copy's name: prefix + seconds, optionally
// "-" and a counter. They only break ties between files of the same age.
struct CopyStamp {
  std::int64_t seconds = 0;
  int counter = 1;
};

std::optional<CopyStamp> copyStamp(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  std::string_view rest = name.substr(prefix.size());
  CopyStamp stamp;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), stamp.seconds);
  if (ec != std::errc() || end == rest.data()) return std::nullopt;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  if (rest.empty()) return stamp;
  if (rest.front() != '-') return std::nullopt;
  rest.remove_prefix(1);
  auto [end2, ec2] = std::from_chars(rest.data(), rest.data() + rest.size(), stamp.counter);
  if (ec2 != std::errc() || end2 != rest.data() + rest.size()) return std::nullopt;
  return stamp;
}

struct Copy {
  std::filesystem::file_time_type modified;
  CopyStamp stamp;
  std::string name;

  bool newerThan(const Copy& other) const {
    if (modified != other.modified) return modified > other.modified;
    if (stamp.seconds != other.stamp.seconds) return stamp.seconds > other.stamp.seconds;
    return stamp.counter > other.stamp.counter;
  }
};

// Keeps the newest copies by the age of the files themselves: the seconds in
// a name come from the device clock at the moment of the move, and a clock
// set back would make the copy just made look the oldest of all. The copy
// just made is never removed, whatever its file says.
void removeOldCopies(const platform::Files& files, std::string_view prefix, std::string_view justMade) {
  std::vector<Copy> others;
  for (const auto& name : files.list(platform::Folder::Documents)) {
    if (name == justMade) continue;
    const auto stamp = copyStamp(name, prefix);
    const auto path = files.path(platform::Folder::Documents, name);
    if (!stamp || !path) continue;
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(*path, ec);
    others.push_back(Copy{ec ? std::filesystem::file_time_type::min() : modified, *stamp, name});
  }
  const std::size_t keptOthers = kUnreadableCopiesKept - 1;
  if (others.size() <= keptOthers) return;
  std::sort(others.begin(), others.end(), [](const Copy& a, const Copy& b) { return a.newerThan(b); });
  for (std::size_t i = keptOthers; i < others.size(); ++i)
    files.remove(platform::Folder::Documents, others[i].name);
}

}  // namespace

std::optional<std::string> moveAsideUnreadable(const platform::Files& files, std::string_view name,
                                               std::int64_t nowSeconds) {
  const std::string prefix = std::string(name) + std::string(kUnreadableMark);
  std::optional<std::string> moved;
  // A clash means another copy of this very second; a few tries are plenty.
  for (int counter = 1; counter <= 100 && !moved; ++counter) {
    std::string target = prefix + std::to_string(nowSeconds);
    if (counter > 1) target += "-" + std::to_string(counter);
    if (files.exists(platform::Folder::Documents, target)) continue;
    if (!files.rename(platform::Folder::Documents, name, target)) return std::nullopt;
    moved = std::move(target);
  }
  if (moved) removeOldCopies(files, prefix, *moved);
  return moved;
}

std::size_t removeInterruptedWrites(const platform::Files& files) {
  std::size_t removed = 0;
  for (auto folder : {platform::Folder::Documents, platform::Folder::Temporary,
                      platform::Folder::Downloads})
    removed += files.removeInterruptedWrites(folder);
  return removed;
}

}  // namespace mg::app
