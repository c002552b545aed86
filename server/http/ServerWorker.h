#pragma once
// One serving thread with its own event loop and the connections handed to
// it. A connection lives on one worker from accept to close, so nothing it
// touches needs a lock; the workers share only the snapshot source and the
// log sink.
//
// Deadlines are not one timer per connection: the worker sweeps its
// connections a few times a second and closes those whose deadline passed,
// which costs each request a clock read instead of a timer re-arm.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <list>
#include <memory>
#include <string>

#include "server/http/HttpConnection.h"

namespace mg::server {

class ServerWorker {
public:
  explicit ServerWorker(const FrontContext& front);
  ServerWorker(const ServerWorker&) = delete;
  ServerWorker& operator=(const ServerWorker&) = delete;

  boost::asio::io_context& context() { return context_; }

  // Runs the loop on the calling thread until stop has let every
  // connection finish.
  void run();

  // Both run on the worker's own thread (post them there).
  void adopt(boost::asio::ip::tcp::socket socket);
  void beginStop();

  bool stopping() const { return stopping_; }

  // For HttpConnection: the registry the sweep walks.
  using Registration = std::list<HttpConnection*>::iterator;
  Registration enlist(HttpConnection* connection);
  void discharge(Registration registration);

private:
  void scheduleSweep();

  const FrontContext& front_;
  boost::asio::io_context context_{1};
  boost::asio::steady_timer sweep_{context_};
  std::list<HttpConnection*> connections_;
  bool stopping_ = false;
  // Past it, answers still being written when the stop came are cut short.
  HttpConnection::Clock::time_point stopDeadline_;
};

}  // namespace mg::server
