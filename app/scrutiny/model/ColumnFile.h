#pragma once
// A column file opened for scoring: read in blocks by position, so a
// scrutiny, a second thread and the detail's rows all read the same open
// file without holding it in memory. The file comes from the platform
// (platform/ReadOnlyFile.h: a file on disk, or one the browser holds); a
// file of bytes in memory stands in where there is no file (the detail of
// given lines).
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/scrutiny/model/ColumnScan.h"
#include "platform/ReadOnlyFile.h"

namespace mg::app {

// What nextLineStart reads at a time while it looks for a line feed.
inline constexpr std::size_t kLineEndSearchBytes = 64 * 1024;

class ColumnFile {
 public:
  // Nothing when the file cannot be opened for reading or is no regular file.
  static std::shared_ptr<const ColumnFile> open(const std::string& path);
  // Nothing for no source.
  static std::shared_ptr<const ColumnFile> of(std::shared_ptr<const platform::ReadOnlyFile> source);
  static std::shared_ptr<const ColumnFile> inMemory(std::string bytes);
  ~ColumnFile() = default;
  ColumnFile(const ColumnFile&) = delete;
  ColumnFile& operator=(const ColumnFile&) = delete;

  // The size when it was opened.
  std::uint64_t size() const { return size_; }
  // Up to `size` bytes from `offset`; fewer at the end of the file.
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const;
  // The bytes [offset, end) in spans of at most `spanBytes`, for
  // scanColumns: windows of the file one at a time (each let go when the
  // next is asked for), so the process never holds more than one window of
  // it.
  BlockReader reader(std::uint64_t offset, std::uint64_t end, std::size_t spanBytes = kScanBlockBytes) const;
  // The offset just after the first line feed at or after `offset`, or the
  // size when there is none: where a second reader may start on a line.
  std::uint64_t nextLineStart(std::uint64_t offset) const;
  // Whether [offset, offset + size) can be read without waiting; false
  // starts bringing it in (see ReadOnlyFile::ready).
  bool ready(std::uint64_t offset, std::uint64_t size) const;
  // Whether a reader of this file met a read error before the end it was
  // given: a tally of the file then counts part of it only.
  bool readFailed() const { return failed_->load(); }
  // Calls visit(start, length) for each line from `offset` on, the lines as
  // scanColumns splits them (length without the line feed), until visit
  // returns false or the file ends.
  template <class Visit>
  void forEachLine(std::uint64_t offset, Visit&& visit) const;

 private:
  ColumnFile() = default;
  std::shared_ptr<const platform::ReadOnlyFile> source_;  // none for bytes in memory
  std::shared_ptr<std::atomic<bool>> failed_ = std::make_shared<std::atomic<bool>>(false);
  std::string bytes_;
  std::uint64_t size_ = 0;
};

template <class Visit>
void ColumnFile::forEachLine(std::uint64_t offset, Visit&& visit) const {
  char block[kLineEndSearchBytes];
  std::uint64_t lineStart = offset;
  for (std::uint64_t at = offset; at < size_;) {
    const std::size_t got = readAt(at, block, sizeof block);
    if (got == 0) break;
    const char* p = block;
    while (const auto* feed = static_cast<const char*>(std::memchr(p, wire::kLineEnd, got - static_cast<std::size_t>(p - block)))) {
      const std::uint64_t lineEnd = at + static_cast<std::uint64_t>(feed - block);
      if (!visit(lineStart, lineEnd - lineStart)) return;
      lineStart = lineEnd + 1;
      p = feed + 1;
    }
    at += got;
  }
  // The last line, without a final line feed.
  if (lineStart < size_) visit(lineStart, size_ - lineStart);
}

}  // namespace mg::app
