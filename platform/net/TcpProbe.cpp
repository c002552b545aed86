#include "platform/net/TcpProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mg::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long one poll may last before the attempt looks at its stop request.
constexpr std::chrono::milliseconds kPollSlice{50};

struct AddrInfoDeleter {
  void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

// One attempt on one address; the socket is closed before returning.
bool connectOne(const addrinfo& a, Clock::time_point deadline, const std::stop_token& stop) {
  const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          a.ai_protocol);
  if (fd < 0) return false;
  bool connected = false;
  if (::connect(fd, a.ai_addr, a.ai_addrlen) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    while (!stop.stop_requested()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd, POLLOUT, 0};
      const int n = ::poll(&p, 1, static_cast<int>(std::min(left, kPollSlice).count()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) continue;  // a slice without an answer: look at the clock and the stop request
      int error = 0;
      socklen_t length = sizeof error;
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
      break;
    }
  }
  ::close(fd);
  return connected;
}

}  // namespace

bool connectTcp(const std::string& host, int port, std::chrono::milliseconds timeout, std::stop_token stop) {
  if (host.empty() || port <= 0 || port > 65535) return false;
  const auto deadline = Clock::now() + std::max(timeout, std::chrono::milliseconds(0));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    return false;
  }
  std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (connectOne(*a, deadline, stop)) return true;
    if (Clock::now() >= deadline || stop.stop_requested()) break;
  }
  return false;
}

TcpProbe::~TcpProbe() {
  // Every attempt is told first, so they wind down together.
  for (Worker& worker : workers_) worker.thread.request_stop();
  workers_.clear();  // joins
}

bool TcpProbe::canConnect(const std::string& host, int port, int timeoutMs) {
  return attempt_(host, port, std::chrono::milliseconds(timeoutMs), std::stop_token{});
}

void TcpProbe::canConnectAsync(const std::string& host, int port, int timeoutMs, Loop& loop, Answer answer) {
  reapFinished();
  Worker& worker = workers_.emplace_back();
  worker.thread = std::jthread([attempt = attempt_, host, port, timeoutMs, &loop, answer = std::move(answer),
                                done = worker.done](std::stop_token stop) mutable {
    const bool connected = attempt(host, port, std::chrono::milliseconds(timeoutMs), stop);
    // A probe on its way out posts nothing: its owner may be gone.
    if (!stop.stop_requested()) loop.post([answer = std::move(answer), connected] { answer(connected); });
    done->store(true);
  });
}

void TcpProbe::reapFinished() {
  workers_.remove_if([](const Worker& worker) { return worker.done->load(); });
}

}  // namespace mg::platform
