#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/loop/VirtualLoop.h"
#include "platform/net/TcpProbe.h"
#include "tests/platform/LocalPorts.h"

namespace mg::platform {
namespace {

using testing::LoopbackSocket;

TEST(TcpProbeTest, ConnectsToAListeningPort) {
  LoopbackSocket server(true);
  TcpProbe probe;
  EXPECT_TRUE(probe.canConnect("127.0.0.1", server.port(), 2000));
  EXPECT_TRUE(probe.canConnect("localhost", server.port(), 2000));
}

TEST(TcpProbeTest, FailsOnAPortNobodyListensOn) {
  LoopbackSocket bound(false);
  TcpProbe probe;
  EXPECT_FALSE(probe.canConnect("127.0.0.1", bound.port(), 2000));
}

TEST(TcpProbeTest, FailsOnceTheServerHasClosed) {
  LoopbackSocket server(true);
  const int port = server.port();
  TcpProbe probe;
  ASSERT_TRUE(probe.canConnect("127.0.0.1", port, 2000));
  server.close();
  EXPECT_FALSE(probe.canConnect("127.0.0.1", port, 2000));
}

TEST(TcpProbeTest, RefusesInputThatNamesNoEndpoint) {
  struct Case {
    const char* label;
    const char* host;
    int port;
  };
  const Case cases[] = {
      {"empty host", "", 80},
      {"port zero", "127.0.0.1", 0},
      {"negative port", "127.0.0.1", -1},
      {"port too large", "127.0.0.1", 70000},
  };
  TcpProbe probe;
  for (const Case& c : cases) {
    EXPECT_FALSE(probe.canConnect(c.host, c.port, 500)) << c.label;
  }
}

// --- the asynchronous form -------------------------------------------------------

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// Runs the loop's posted work until the answer came or `limit` of real time passed.
std::optional<bool> awaitAnswer(VirtualLoop& loop, const std::optional<bool>& answer,
                                milliseconds limit = milliseconds(5000)) {
  const auto end = SteadyClock::now() + limit;
  while (!answer && SteadyClock::now() < end) {
    loop.runPending();
    std::this_thread::sleep_for(milliseconds(2));
  }
  return answer;
}

TEST(TcpProbeAsyncTest, AnswersOnTheLoopForALoopbackPort) {
  struct Case {
    const char* label;
    bool listening;
  };
  const Case cases[] = {{"a listening port connects", true}, {"a closed port refuses", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoopbackSocket socket(c.listening);
    VirtualLoop loop;
    TcpProbe probe;
    std::optional<bool> answer;
    probe.canConnectAsync("127.0.0.1", socket.port(), 2000, loop, [&answer](bool connected) { answer = connected; });
    // Never from inside the call: only the loop delivers it.
    EXPECT_FALSE(answer);
    EXPECT_EQ(awaitAnswer(loop, answer), std::optional<bool>(c.listening));
  }
}

TEST(TcpProbeAsyncTest, InputThatNamesNoEndpointIsAnsweredFalse) {
  VirtualLoop loop;
  TcpProbe probe;
  std::optional<bool> answer;
  probe.canConnectAsync("", 80, 500, loop, [&answer](bool connected) { answer = connected; });
  EXPECT_EQ(awaitAnswer(loop, answer), std::optional<bool>(false));
}

// Stands in for an address that drops every packet: nothing answers until the
// time-out is spent, unless the attempt is stopped first.
struct DroppingAddress {
  std::atomic<int> started{0};
  std::atomic<int> stopped{0};

  ConnectAttempt attempt() {
    return [this](const std::string&, int, milliseconds timeout, std::stop_token stop) {
      ++started;
      std::mutex m;
      std::condition_variable_any woken;
      std::unique_lock lock(m);
      woken.wait_for(lock, stop, timeout, [] { return false; });
      if (stop.stop_requested()) ++stopped;
      return false;
    };
  }
};

TEST(TcpProbeAsyncTest, ADroppingAddressAnswersFalseAtTheTimeOutWhileTheLoopRuns) {
  DroppingAddress address;
  VirtualLoop loop;
  TcpProbe probe(address.attempt());
  std::optional<bool> answer;
  const auto asked = SteadyClock::now();
  probe.canConnectAsync("192.0.2.1", 80, 300, loop, [&answer](bool connected) { answer = connected; });
  // The loop goes on meanwhile: work posted after the question runs first.
  bool ranMeanwhile = false;
  loop.post([&ranMeanwhile] { ranMeanwhile = true; });
  loop.runPending();
  EXPECT_TRUE(ranMeanwhile);
  EXPECT_FALSE(answer);
  EXPECT_EQ(awaitAnswer(loop, answer), std::optional<bool>(false));
  EXPECT_GE(SteadyClock::now() - asked, milliseconds(300));
  EXPECT_EQ(address.stopped.load(), 0);
}

// The probe goes with the app: its attempts stop, and nothing is posted for them.
TEST(TcpProbeAsyncTest, ADestroyedProbeStopsItsAttemptsAndNeverAnswers) {
  DroppingAddress address;
  VirtualLoop loop;
  int answers = 0;
  {
    TcpProbe probe(address.attempt());
    for (int i = 0; i < 3; ++i) probe.canConnectAsync("192.0.2.1", 80, 60'000, loop, [&answers](bool) { ++answers; });
    const auto end = SteadyClock::now() + milliseconds(5000);
    while (address.started.load() < 3 && SteadyClock::now() < end) std::this_thread::sleep_for(milliseconds(2));
    ASSERT_EQ(address.started.load(), 3);
  }
  EXPECT_EQ(address.stopped.load(), 3);
  EXPECT_EQ(loop.runPending(), 0u);
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace mg::platform
