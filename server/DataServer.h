#pragma once
// The HTTP front of the data server: answers the download page from the
// snapshot source and writes one log line per request.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/SnapshotSource.h"

namespace mg::server {

class HttpFront;

// Receives each finished log line, without its line break.
using LogSink = std::function<void(std::string_view line)>;

// Writes a line to standard error in one call, so lines of concurrent requests
// never interleave.
void logToStderr(std::string_view line);

struct ServeOptions {
  std::string bind = "127.0.0.1";
  int port = 0;  // 0: any free port
  // Each kept-alive connection holds a thread while it lasts, so the pool is
  // sized for many clients, not for the cores. 0: a default for this machine.
  std::size_t threads = 0;
};

class DataServer {
public:
  DataServer(SnapshotSource& source, LogSink log);
  ~DataServer();
  DataServer(const DataServer&) = delete;
  DataServer& operator=(const DataServer&) = delete;

  // Binds the listening socket; the port actually bound, or nothing (see error()).
  // Clients may connect as soon as this returns: the socket queues them.
  std::optional<int> bind(const ServeOptions& options);
  const std::string& error() const { return error_; }

  // Serves until stop(); false when it could not serve at all.
  bool run();
  // Safe from any thread, also before run() has got going.
  void stop();

  static std::size_t defaultThreads();

private:
  void install();

  SnapshotSource& source_;
  LogSink log_;
  std::unique_ptr<HttpFront> http_;
  std::atomic<int> state_{0};  // 0 idle, 1 running, 2 finished
  std::atomic<bool> stopRequested_{false};
  std::string error_;
};

}  // namespace mg::server
