#pragma once
// The HTTP front of the data server: answers the download page from the
// snapshot source and writes one log line per request.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/RequestLog.h"
#include "server/http/ServerMemory.h"
#include "server/store/SnapshotSource.h"
#include "server/web/SiteFiles.h"

namespace mg::server {

class DevelopmentCache;
class HttpFront;

struct ServeOptions {
  std::string bind = "127.0.0.1";
  int port = 0;  // 0: any free port
  // Serving threads, each with its own event loop and its share of the
  // connections; a connection holds no thread while it waits. 0: one per core.
  std::size_t threads = 0;
  // How long a connection may take to send a whole request, time spent idle
  // before it included, and to take each piece of an answer; past it the
  // connection is closed.
  std::chrono::milliseconds requestTimeout{5000};
  // The bound of the server's memory figure (ServerMemory.h): compressed
  // downloads past it are refused with 503, new connections closed.
  std::uint64_t maxMemory = kDefaultMaxMemory;
  // Threads that compress column files and documents for every
  // connection. 0: one per CPU the process may use.
  std::size_t compressionThreads = 0;
  // How long a cache (nginx in front, the client's own) may reuse a stored
  // document's answer before it asks again with its tag.
  int cacheSeconds = 10;
  // The budget of the cache of compressed column files; nothing: an eighth
  // of maxMemory, at most 64 MiB; 0 turns it off.
  std::optional<std::uint64_t> developmentCache;
  // The browser app's files, served beside the download page; none: not served.
  std::shared_ptr<const web::SiteFiles> site;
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
  // Safe from any thread, also before run() has got going. Answers being
  // written are finished, idle connections closed; returns once run() has.
  void stop();

  static std::size_t defaultThreads();

  // The memory figure and its bound; null until bound. From any thread.
  const ServerMemory* memory() const;
  // The cache of compressed column files; null until bound.
  const DevelopmentCache* developments() const;

private:
  SnapshotSource& source_;
  LogSink log_;
  std::unique_ptr<HttpFront> http_;
  enum class RunState { Idle, Running, Finished };
  std::atomic<RunState> state_{RunState::Idle};
  std::atomic<bool> stopRequested_{false};
  std::mutex finishedMutex_;
  std::condition_variable finished_;
  std::string error_;
};

}  // namespace mg::server
