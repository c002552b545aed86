#include "platform/net/TcpProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>

namespace mg::platform {

namespace {

using Clock = std::chrono::steady_clock;

struct AddrInfoDeleter {
  void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

// One attempt on one address; the socket is closed before returning.
bool connectOne(const addrinfo& a, Clock::time_point deadline) {
  const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          a.ai_protocol);
  if (fd < 0) return false;
  bool connected = false;
  if (::connect(fd, a.ai_addr, a.ai_addrlen) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd p{fd, POLLOUT, 0};
      const int n = ::poll(&p, 1, static_cast<int>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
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

bool TcpProbe::canConnect(const std::string& host, int port, int timeoutMs) {
  if (host.empty() || port <= 0 || port > 65535) return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    return false;
  }
  std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (connectOne(*a, deadline)) return true;
    if (Clock::now() >= deadline) break;
  }
  return false;
}

}  // namespace mg::platform
