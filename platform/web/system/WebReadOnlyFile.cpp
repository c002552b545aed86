// A file of the page's memory file system: nothing there is mapped (a
// mapping would copy), so a window is read into memory.
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/ReadOnlyFile.h"

namespace mg::platform {

namespace {

class MemoryFsFile : public ReadOnlyFile {
 public:
  MemoryFsFile(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
  ~MemoryFsFile() override { std::fclose(file_); }
  MemoryFsFile(const MemoryFsFile&) = delete;
  MemoryFsFile& operator=(const MemoryFsFile&) = delete;

  std::uint64_t size() const override { return size_; }

  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const override {
    if (offset >= size_) return 0;
    const std::lock_guard lock(mutex_);
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return 0;
    return std::fread(out, 1, size, file_);
  }

  std::unique_ptr<FileWindow> window(std::uint64_t offset, std::size_t size) const override {
    if (offset >= size_ || size == 0) return nullptr;
    return readIntoWindow(*this, offset, static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - offset)));
  }

 private:
  std::FILE* file_;
  std::uint64_t size_;
  mutable std::mutex mutex_;  // one position for every reader
};

}  // namespace

std::shared_ptr<const ReadOnlyFile> openReadOnlyFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  return std::make_shared<MemoryFsFile>(file, size);
}

}  // namespace mg::platform
