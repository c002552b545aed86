#include "server/http/RequestLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace mg::server {
namespace {

constexpr auto kFlushEvery = std::chrono::seconds(1);
// Past this much the buffer is written at once rather than at the next tick.
constexpr std::size_t kFlushAtBytes = 256 * 1024;

}  // namespace

int openLogFile(const std::string& path, bool truncate) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0644);
}

RequestLogFile::RequestLogFile() : fd_(STDERR_FILENO) {
  flusher_ = std::thread([this] { run(); });
}

RequestLogFile::RequestLogFile(std::string path, LogRotation rotation, LogFileOpener opener)
    : path_(std::move(path)), rotation_(rotation), opener_(std::move(opener)) {
  fd_ = opener_(path_, false);
  if (fd_ < 0) {
    error_ = "cannot open the log " + path_ + ": " + std::strerror(errno);
    return;
  }
  ownsFd_ = true;
  struct stat info {};
  if (::fstat(fd_, &info) == 0) size_ = static_cast<std::uint64_t>(info.st_size);
  flusher_ = std::thread([this] { run(); });
}

RequestLogFile::~RequestLogFile() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (flusher_.joinable()) flusher_.join();
  flush();
  if (ownsFd_) ::close(fd_);
}

void RequestLogFile::write(std::string_view line) {
  bool full = false;
  {
    std::lock_guard lock(mutex_);
    buffer_.append(line);
    buffer_ += '\n';
    full = buffer_.size() >= kFlushAtBytes;
  }
  if (full) wake_.notify_one();
}

void RequestLogFile::flush() {
  std::string out;
  {
    std::lock_guard lock(mutex_);
    out.swap(buffer_);
  }
  if (!out.empty()) writeOut(out);
}

void RequestLogFile::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, kFlushEvery, [this] { return stopping_ || buffer_.size() >= kFlushAtBytes; });
    std::string out;
    out.swap(buffer_);
    lock.unlock();
    if (!out.empty()) writeOut(out);
    lock.lock();
  }
}

void RequestLogFile::writeOut(const std::string& bytes) {
  std::lock_guard lock(outMutex_);
  if (reopenPending_ && !reopen()) return;
  if (fd_ < 0) return;
  if (ownsFd_ && size_ > 0 && size_ + bytes.size() > rotation_.maxBytes) rotate();
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A log that cannot be written is dropped rather than stopping answers.
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
    size_ += static_cast<std::uint64_t>(n);
  }
}

void RequestLogFile::rotate() {
  ::close(fd_);
  for (int k = rotation_.keep; k >= 1; --k) {
    const std::string from = k == 1 ? path_ : path_ + "." + std::to_string(k - 1);
    std::rename(from.c_str(), (path_ + "." + std::to_string(k)).c_str());
  }
  if (rotation_.keep < 1) ::unlink(path_.c_str());
  fd_ = -1;
  size_ = 0;
  reopenPending_ = true;
  reopen();
}

bool RequestLogFile::reopen() {
  // A file that cannot be opened now (descriptors or space run out) may be
  // openable at the next flush: the log resumes then instead of staying shut.
  fd_ = opener_(path_, true);
  reopenPending_ = fd_ < 0;
  return fd_ >= 0;
}

}  // namespace mg::server
