#pragma once
// The connectivity probe over POSIX sockets: a non-blocking connect to each
// address the host resolves to, until one connects or the time-out is spent.
// The host name is resolved first with getaddrinfo, which the time-out cannot
// bound; a literal address or "localhost" resolves at once.
//
// canConnectAsync runs the attempt on a worker thread of its own and posts
// the answer to the loop. Destroying the probe stops every attempt still
// running (within one poll slice, once past name resolution) and waits for
// their threads: a stopped attempt posts no answer, and none is posted once
// the probe is gone.
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/Http.h"

namespace mg::platform {

// One attempt, bounded by `timeout`; it gives up early once `stop` is asked.
using ConnectAttempt =
    std::function<bool(const std::string& host, int port, std::chrono::milliseconds timeout, std::stop_token stop)>;

// The real attempt over TCP.
bool connectTcp(const std::string& host, int port, std::chrono::milliseconds timeout, std::stop_token stop);

class TcpProbe : public Probe {
 public:
  // Tests hand in an attempt of their own (an address that drops packets).
  explicit TcpProbe(ConnectAttempt attempt = connectTcp) : attempt_(std::move(attempt)) {}
  ~TcpProbe() override;
  TcpProbe(const TcpProbe&) = delete;
  TcpProbe& operator=(const TcpProbe&) = delete;

  bool canConnect(const std::string& host, int port, int timeoutMs) override;
  void canConnectAsync(const std::string& host, int port, int timeoutMs, Loop& loop, Answer answer) override;

 private:
  struct Worker {
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread;
  };
  // Joins the workers whose attempt has ended.
  void reapFinished();

  ConnectAttempt attempt_;
  std::list<Worker> workers_;  // the loop's thread alone touches the list
};

}  // namespace mg::platform
