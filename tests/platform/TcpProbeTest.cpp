#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mg::platform
