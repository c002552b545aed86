#pragma once
// Where the request log goes: the lines of every serving thread gather in
// one buffer that a thread of its own writes out at least once a second (at
// once when it has grown large), and once more when the log is closed, so
// a request costs a copy into memory rather than a write to the system.
//
// Written to a file, the log rotates by size: past maxBytes the file becomes
// FILE.1, FILE.1 becomes FILE.2 and so on up to FILE.<keep>, the oldest is
// dropped, so the log never holds more than (keep + 1) * maxBytes.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace mg::server {

struct LogRotation {
  std::uint64_t maxBytes = 64u << 20;
  int keep = 4;
};

// How the log opens its file for appending (creating it, or emptying it when
// `truncate`): a descriptor, or -1 with errno set. Tests put a failing one in.
using LogFileOpener = std::function<int(const std::string& path, bool truncate)>;
int openLogFile(const std::string& path, bool truncate);

class RequestLogFile {
 public:
  // To standard error, which cannot rotate.
  RequestLogFile();
  // To `path`, appended to and rotated; error() tells when it cannot open.
  RequestLogFile(std::string path, LogRotation rotation, LogFileOpener opener = openLogFile);
  ~RequestLogFile();
  RequestLogFile(const RequestLogFile&) = delete;
  RequestLogFile& operator=(const RequestLogFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

  // One line, without its line break; from any thread.
  void write(std::string_view line);
  // Writes out what is buffered now.
  void flush();

 private:
  void run();
  void writeOut(const std::string& bytes);
  void rotate();
  // After a failed reopen: tries again, at most once per flush.
  bool reopen();

  std::string path_;
  LogRotation rotation_;
  LogFileOpener opener_;
  // The file is closed (a reopen failed) and lines are dropped until a
  // later attempt succeeds.
  bool reopenPending_ = false;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::uint64_t size_ = 0;
  std::string error_;

  std::mutex mutex_;  // buffer_ and stopping_
  std::condition_variable wake_;
  std::string buffer_;
  bool stopping_ = false;
  std::mutex outMutex_;  // the file, its size and its rotation
  std::thread flusher_;
};

}  // namespace mg::server
