// marcagoles-server: the data server and its admin commands.
#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "server/Cli.h"
#include "server/DataServer.h"

namespace {

// SIGINT and SIGTERM are taken by a thread of their own (sigwait), so the
// stop runs as ordinary code, not inside a signal handler.
sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  const std::vector<std::string> args(argv + 1, argv + argc);
  return mg::server::runCli(args, std::cout, std::cerr, [signals](mg::server::DataServer& server) {
    std::thread([signals, &server] {
      int signal = 0;
      sigwait(&signals, &signal);
      server.stop();
    }).detach();
  });
}
