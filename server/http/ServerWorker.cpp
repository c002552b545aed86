#include "server/http/ServerWorker.h"

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace mg::server {
namespace {

constexpr auto kSweepInterval = std::chrono::milliseconds(250);

// The reason is cut short and kept to printable ASCII, so that a failure
// stays one short line of the log whatever the exception says.
constexpr std::size_t kMaxReasonChars = 80;

std::string handlerFailureLine(std::string_view reason) {
  std::string line = "worker: a handler failed, its connection closed: ";
  for (char c : reason.substr(0, kMaxReasonChars)) line += (c >= 0x20 && c < 0x7f) ? c : '?';
  return line;
}

}  // namespace

ServerWorker::ServerWorker(const FrontContext& front) : front_(front) {}

void ServerWorker::run() {
  scheduleSweep();
  while (true) {
    try {
      context_.run();
      return;
    } catch (const std::exception& failure) {
      // A handler that failed (out of memory, say) loses its connection,
      // whose last reference went with the unwinding; the others go on.
      if (front_.log) front_.log(handlerFailureLine(failure.what()));
    }
  }
}

void ServerWorker::adopt(boost::asio::ip::tcp::socket socket) {
  if (stopping_) return;  // the socket closes as it goes out of scope
  // Past the memory bound a new connection is closed at once: the ones
  // being served keep what they hold.
  if (front_.memory && front_.memory->inUse() + ServerMemory::kConnectionBytes > front_.memory->bound()) return;
  std::make_shared<HttpConnection>(std::move(socket), *this, front_)->start();
}

void ServerWorker::beginStop() {
  if (stopping_) return;
  stopping_ = true;
  stopDeadline_ = HttpConnection::Clock::now() + front_.timeout;
  // Closing may end a connection's last operation, but its handler runs
  // later from the loop, so the list is not changed while it is walked.
  for (HttpConnection* connection : connections_) connection->stopGracefully();
  if (connections_.empty()) sweep_.cancel();
}

ServerWorker::Registration ServerWorker::enlist(HttpConnection* connection) {
  return connections_.insert(connections_.end(), connection);
}

void ServerWorker::discharge(Registration registration) {
  connections_.erase(registration);
  // The sweep is the loop's last work once stopping: end it with the last
  // connection rather than at its next tick.
  if (stopping_ && connections_.empty()) sweep_.cancel();
}

void ServerWorker::scheduleSweep() {
  sweep_.expires_after(kSweepInterval);
  sweep_.async_wait([this](const boost::system::error_code& error) {
    if (error) return;
    const auto now = HttpConnection::Clock::now();
    // Once the stop's grace has run out every connection counts as overdue.
    const bool graceOver = stopping_ && now > stopDeadline_;
    const auto asOf = graceOver ? HttpConnection::Clock::time_point::max() : now;
    for (HttpConnection* connection : connections_) connection->closeIfOverdue(asOf);
    // Once stopping, the loop ends when the last connection has gone.
    if (!stopping_ || !connections_.empty()) scheduleSweep();
  });
}

}  // namespace mg::server
