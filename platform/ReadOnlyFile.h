#pragma once
// A file opened for reading by position and never written: the column file
// of a scrutiny. Where the system maps files the scan reads windows of it in
// place; elsewhere a window is read into memory. A file whose bytes arrive
// asynchronously (one the browser holds) says when a range is ready.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg::platform {

// Bytes of a file held in memory (mapped or read) as long as it lives.
class FileWindow {
 public:
  virtual ~FileWindow() = default;
  std::string_view bytes() const { return bytes_; }

 protected:
  std::string_view bytes_;
};

class ReadOnlyFile {
 public:
  virtual ~ReadOnlyFile() = default;
  // The size when it was opened.
  virtual std::uint64_t size() const = 0;
  // Up to `size` bytes from `offset`; fewer at the end of the file or on a
  // read error.
  virtual std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const = 0;
  // From 1 to `size` bytes from `offset` (fewer only at the end of the file
  // or where the file is held in pieces); nothing past the end or on an error.
  virtual std::unique_ptr<FileWindow> window(std::uint64_t offset, std::size_t size) const = 0;
  // Whether the bytes [offset, offset + size) can be read now without
  // waiting. False starts bringing them in; ask again on a later turn of the
  // loop. A file on disk is always ready.
  virtual bool ready(std::uint64_t offset, std::size_t size) const {
    (void)offset;
    (void)size;
    return true;
  }
};

// A window of bytes read into memory, for files that map nothing (or where
// a mapping failed): up to `size` bytes from `offset` by file.readAt();
// nothing when none could be read.
inline std::unique_ptr<FileWindow> readIntoWindow(const ReadOnlyFile& file, std::uint64_t offset, std::size_t size) {
  class HeldWindow : public FileWindow {
   public:
    explicit HeldWindow(std::vector<char> bytes) : held_(std::move(bytes)) {
      bytes_ = std::string_view(held_.data(), held_.size());
    }

   private:
    std::vector<char> held_;
  };
  std::vector<char> bytes(size);
  bytes.resize(file.readAt(offset, bytes.data(), bytes.size()));
  if (bytes.empty()) return nullptr;
  return std::make_unique<HeldWindow>(std::move(bytes));
}

// A regular file by path; nothing when it cannot be opened for reading or
// is no regular file.
std::shared_ptr<const ReadOnlyFile> openReadOnlyFile(const std::string& path);

}  // namespace mg::platform
