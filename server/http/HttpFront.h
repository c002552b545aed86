#pragma once
// The listening socket and the serving workers behind it. One thread accepts
// and hands each connection to the next worker in turn.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/http/DataServer.h"
#include "server/http/HttpConnection.h"
#include "server/http/ServerWorker.h"

namespace mg::server {

class HttpFront {
public:
  HttpFront(SnapshotSource& source, const LogSink& log);

  // The port bound, or nothing with error set.
  std::optional<int> bind(const ServeOptions& options, std::string& error);
  bool bound() const { return !workers_.empty(); }
  // Null until bound.
  const ServerMemory* memory() const { return memory_.get(); }
  const DevelopmentCache* developments() const { return developments_.get(); }

  // Accepts on the calling thread and serves on the workers' threads until
  // requestStop() has let every connection end.
  void run();
  // From any thread.
  void requestStop();

private:
  void accept();

  // Declared before the workers, so they outlive every connection.
  std::unique_ptr<ServerMemory> memory_;
  std::unique_ptr<CompressionPool> pool_;
  std::unique_ptr<ServedSnapshots> served_;
  std::unique_ptr<DevelopmentCache> developments_;
  FrontContext front_;
  boost::asio::io_context acceptContext_{1};
  boost::asio::ip::tcp::acceptor acceptor_{acceptContext_};
  boost::asio::steady_timer retry_{acceptContext_};
  std::vector<std::unique_ptr<ServerWorker>> workers_;
  std::size_t next_ = 0;
  bool stopping_ = false;  // on the accepting thread
};

}  // namespace mg::server
