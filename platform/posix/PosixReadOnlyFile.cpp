/*
 * Gives read access to a regular file through one descriptor, by position or as windows of its
 * bytes. Opening takes the size once, and windows are cut to that size. A window maps whole pages
 * but shows the asked bytes alone; if the mapping fails, the same range goes through
 * readIntoWindow instead. Reads name their own offset and move no file position, so callers need
 * not take turns.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ReadOnlyFile.h"

namespace mg::platform {

namespace {

// A mapped window, unmapped when it goes.
class MappedWindow : public FileWindow {
 public:
  // The base and length are those of the whole mapping, kept for munmap; the bytes are the asked
  // part and may begin further in.
  MappedWindow(void* base, std::size_t mapped, std::string_view bytes) : base_(base), mapped_(mapped) {
    bytes_ = bytes;
  }
  ~MappedWindow() override { ::munmap(base_, mapped_); }
  MappedWindow(const MappedWindow&) = delete;
  MappedWindow& operator=(const MappedWindow&) = delete;

 private:
  void* base_;
  std::size_t mapped_;
};

class PosixFile : public ReadOnlyFile {
 public:
  PosixFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~PosixFile() override { ::close(fd_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::uint64_t size() const override { return size_; }

  // Returns fewer bytes than asked at the end of the file or on an error, so the caller must
  // compare the count. A call broken off by a signal is tried again.
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  std::unique_ptr<FileWindow> window(std::uint64_t offset, std::size_t size) const override {
    if (offset >= size_ || size == 0) return nullptr;
    static const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // mmap takes only offsets that are multiples of the page size. With 4096-byte pages, offset
    // 5000 and size 100 give start 4096, stop 5100 and 1004 mapped bytes, and the view begins 904
    // bytes in.
    const std::uint64_t start = offset - offset % page;
    const std::uint64_t stop = std::min<std::uint64_t>(size_, offset + size);
    const auto mapped = static_cast<std::size_t>(stop - start);
    // Pages come in by faults rather than MAP_POPULATE: faults of two
    // threads run side by side, a populating mmap holds the address space.
    void* at = ::mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE, fd_, static_cast<off_t>(start));
    if (at != MAP_FAILED) {
      const std::string_view bytes(static_cast<const char*>(at) + (offset - start), static_cast<std::size_t>(stop - offset));
      return std::make_unique<MappedWindow>(at, mapped, bytes);
    }
    return readIntoWindow(*this, offset, static_cast<std::size_t>(stop - offset));
  }

 private:
  int fd_;
  std::uint64_t size_;
};

}  // namespace

std::shared_ptr<const ReadOnlyFile> openReadOnlyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  // Folders, pipes and devices are refused, as their st_size is no length to cut windows by.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // The scan reads the file from start to end.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::make_shared<PosixFile>(fd, static_cast<std::uint64_t>(info.st_size));
}

}  // namespace mg::platform
