/*
 * Gives one set of positioned reads over two kinds of storage, an open platform file or a string
 * in memory; an empty source_ selects the string. Size and source are set once on creation, and
 * each reader keeps its own position, so several can work on one file. They share only the failure
 * flag, which a reader raises when a window cannot be had.
 */
#include "app/scrutiny/model/ColumnFile.h"

#include <algorithm>

namespace mg::app {

std::shared_ptr<const ColumnFile> ColumnFile::open(const std::string& path) {
  return of(platform::openReadOnlyFile(path));
}

std::shared_ptr<const ColumnFile> ColumnFile::of(std::shared_ptr<const platform::ReadOnlyFile> source) {
  if (!source) return nullptr;
  std::shared_ptr<ColumnFile> file(new ColumnFile());
  // Read before the move below, which leaves `source` empty.
  file->size_ = source->size();
  file->source_ = std::move(source);
  return file;
}

std::shared_ptr<const ColumnFile> ColumnFile::inMemory(std::string bytes) {
  std::shared_ptr<ColumnFile> file(new ColumnFile());
  file->size_ = bytes.size();
  file->bytes_ = std::move(bytes);
  return file;
}

std::size_t ColumnFile::readAt(std::uint64_t offset, char* out, std::size_t size) const {
  if (source_) return source_->readAt(offset, out, size);
  // Also keeps the subtraction below from wrapping. With 10 bytes, offset 8 and size 5 give 2
  // bytes.
  if (offset >= bytes_.size()) return 0;
  const std::size_t n = std::min<std::uint64_t>(size, bytes_.size() - offset);
  std::copy_n(bytes_.data() + offset, n, out);
  return n;
}

bool ColumnFile::ready(std::uint64_t offset, std::uint64_t size) const {
  if (!source_ || offset >= size_) return true;
  return source_->ready(offset, static_cast<std::size_t>(std::min(size, size_ - offset)));
}

BlockReader ColumnFile::reader(std::uint64_t offset, std::uint64_t end, std::size_t spanBytes) const {
  end = std::min(end, size_);
  spanBytes = std::max<std::size_t>(spanBytes, 1);
  if (!source_) {
    const std::string_view bytes = offset < end ? std::string_view(bytes_).substr(offset, end - offset) : std::string_view();
    // This reader views bytes_ directly, so the ColumnFile must outlive it; the window reader
    // below shares ownership of its source and flag instead.
    return memoryReader(bytes, spanBytes);
  }
  // One window at a time: the last one goes when the next is asked for.
  struct Windows {
    std::shared_ptr<const platform::ReadOnlyFile> source;
    std::uint64_t offset = 0, end = 0;
    std::size_t span = 0;
    std::unique_ptr<platform::FileWindow> held;
    std::shared_ptr<std::atomic<bool>> failed;
  };
  // std::function needs a callable that can be copied, which the unique_ptr inside Windows rules
  // out; copies of the reader therefore share one position.
  auto windows = std::make_shared<Windows>(Windows{source_, offset, end, spanBytes, nullptr, failed_});
  return [windows]() -> std::string_view {
    windows->held.reset();
    if (windows->offset >= windows->end) return {};
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(windows->span, windows->end - windows->offset));
    windows->held = windows->source->window(windows->offset, want);
    // No bytes before `end` counts as a read error. Moving offset to the end makes later calls
    // return empty at once.
    if (!windows->held || windows->held->bytes().empty()) {
      windows->failed->store(true);
      windows->offset = windows->end;
      return {};
    }
    std::string_view bytes = windows->held->bytes();
    if (bytes.size() > want) bytes = bytes.substr(0, want);
    windows->offset += bytes.size();
    return bytes;
  };
}

std::uint64_t ColumnFile::nextLineStart(std::uint64_t offset) const {
  std::uint64_t next = size_;
  forEachLine(offset, [&](std::uint64_t start, std::uint64_t length) {
    // In "ab\ncd", offset 0 gives 0 + 2 + 1 = 3; from 3 the unended last line gives 6, cut to the
    // size, 5.
    next = std::min(size_, start + length + 1);
    return false;
  });
  return next;
}

}  // namespace mg::app
