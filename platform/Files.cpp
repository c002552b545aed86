#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace mg::platform {

namespace fs = std::filesystem;

namespace {

// Longest name most file systems accept; a longer one could never be written.
constexpr std::size_t kMaxNameBytes = 255;

// A write goes to "." + name + kPartMark + six random characters (mkstemp's),
// so its leftovers are told apart from any file a user keeps in the public
// Downloads folder.
constexpr std::string_view kPartMark = ".part-";
constexpr std::size_t kRandomChars = 6;

bool isRandomTail(std::string_view tail) {
  if (tail.size() != kRandomChars) return false;
  for (char c : tail) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced (some file
// systems refuse) does not make the write fail, the file is already in place.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The whole file from its start, through the descriptor that wrote it.
bool readAll(int fd, std::string& out) {
  out.clear();
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

Files::Files(FolderPaths paths) : paths_(std::move(paths)) {}

bool Files::isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

const fs::path& Files::folderPath(Folder folder) const {
  switch (folder) {
    case Folder::Documents: return paths_.documents;
    case Folder::Resources: return paths_.resources;
    case Folder::Temporary: return paths_.temporary;
    case Folder::Downloads: return paths_.downloads;
  }
  return paths_.documents;
}

std::optional<fs::path> Files::path(Folder folder, std::string_view name) const {
  if (!isPlainName(name)) return std::nullopt;
  return folderPath(folder) / fs::path(std::string(name));
}

bool Files::createFolders() const {
  bool ok = true;
  for (Folder f : {Folder::Documents, Folder::Temporary, Folder::Downloads}) {
    const fs::path& p = folderPath(f);
    if (p.empty()) continue;
    std::error_code ec;
    fs::create_directories(p, ec);
    if (!fs::is_directory(p, ec)) ok = false;
  }
  return ok;
}

bool Files::exists(Folder folder, std::string_view name) const {
  auto p = path(folder, name);
  return p && isRegularFile(*p);
}

std::optional<std::string> Files::read(Folder folder, std::string_view name) const {
  auto p = path(folder, name);
  if (!p || !isRegularFile(*p)) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

std::optional<std::vector<std::string>> Files::readLines(Folder folder,
                                                         std::string_view name) const {
  auto text = read(folder, name);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool Files::write(Folder folder, std::string_view name, std::string_view data) const {
  return write(folder, name, data, WriteCheck());
}

bool Files::write(Folder folder, std::string_view name, std::string_view data, const WriteCheck& check) const {
  auto target = path(folder, name);
  if (!target) return false;
  // The temporary file sits in the target's folder so the rename never crosses
  // file systems and is atomic.
  const std::string random(kRandomChars, 'X');
  std::string temporary = "." + std::string(name) + std::string(kPartMark) + random;
  if (temporary.size() > kMaxNameBytes) temporary = ".write" + std::string(kPartMark) + random;
  std::string pattern = (folderPath(folder) / temporary).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  if (ok && check) {
    std::string written;
    ok = readAll(fd, written) && check(written);
  }
  // mkstemp makes the file private; a document should have the usual mode.
  ::fchmod(fd, 0644);
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(pattern.c_str(), target->c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(pattern.c_str());
    return false;
  }
  syncFolder(folderPath(folder));
  return true;
}

bool Files::remove(Folder folder, std::string_view name) const {
  auto p = path(folder, name);
  if (!p || !isRegularFile(*p)) return false;
  std::error_code ec;
  return fs::remove(*p, ec);
}

bool Files::copy(Folder from, std::string_view fromName, Folder to,
                 std::string_view toName) const {
  if (!isPlainName(toName)) return false;
  auto data = read(from, fromName);
  if (!data) return false;
  return write(to, toName, *data);
}

bool Files::rename(Folder folder, std::string_view from, std::string_view to) const {
  auto source = path(folder, from);
  auto target = path(folder, to);
  if (!source || !target || !isRegularFile(*source)) return false;
  std::error_code ec;
  if (fs::exists(*target, ec)) return false;
  if (::rename(source->c_str(), target->c_str()) != 0) return false;
  syncFolder(folderPath(folder));
  return true;
}

std::vector<std::string> Files::list(Folder folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path& dir = folderPath(folder);
  if (dir.empty()) return names;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  return names;
}

namespace {

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The download service writes a body to ".download-PID-ID.part" beside its
// target and renames it when the transfer has ended.
constexpr std::string_view kDownloadPrefix = ".download-";
constexpr std::string_view kDownloadSuffix = ".part";

}  // namespace

std::string Files::downloadPartPrefix() { return std::string(kDownloadPrefix) + std::to_string(::getpid()) + "-"; }

std::string Files::downloadPartName(std::uint64_t id) {
  return downloadPartPrefix() + std::to_string(id) + std::string(kDownloadSuffix);
}

bool Files::isDownloadPart(std::string_view name) {
  if (!name.starts_with(kDownloadPrefix) || !name.ends_with(kDownloadSuffix)) return false;
  const std::string_view middle =
      name.substr(kDownloadPrefix.size(), name.size() - kDownloadPrefix.size() - kDownloadSuffix.size());
  const auto dash = middle.find('-');
  return dash != std::string_view::npos && allDigits(middle.substr(0, dash)) && allDigits(middle.substr(dash + 1));
}

bool Files::isInterruptedWrite(std::string_view name) {
  if (isDownloadPart(name)) return true;
  if (name.size() < 1 + kPartMark.size() + kRandomChars || name.front() != '.') return false;
  const std::string_view tail = name.substr(name.size() - kRandomChars);
  const std::string_view mark = name.substr(name.size() - kRandomChars - kPartMark.size(), kPartMark.size());
  return mark == kPartMark && isRandomTail(tail);
}

std::size_t Files::removeInterruptedWrites(Folder folder) const {
  std::size_t removed = 0;
  for (const auto& name : list(folder))
    if (isInterruptedWrite(name) && remove(folder, name)) ++removed;
  return removed;
}

}  // namespace mg::platform
