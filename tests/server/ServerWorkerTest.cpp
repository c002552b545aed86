// A serving thread's loop outlives a handler that throws, and says so in the
// log.
#include "server/http/ServerWorker.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

TEST(ServerWorker, AHandlerThatThrowsIsLoggedAndTheLoopGoesOn) {
  testing::TempDir dir;
  SnapshotSource source(dir.file("store.db"));
  std::vector<std::string> lines;
  const LogSink log = [&](std::string_view line) { lines.emplace_back(line); };
  FrontContext front{source, log};
  ServerWorker worker(front);

  bool ranAfter = false;
  boost::asio::post(worker.context(), [] { throw std::runtime_error("out of room\nfor the answer"); });
  boost::asio::post(worker.context(), [&] { ranAfter = true; });
  boost::asio::post(worker.context(), [&] { worker.beginStop(); });
  worker.run();

  EXPECT_TRUE(ranAfter);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "worker: a handler failed, its connection closed: out of room?for the answer");
}

TEST(ServerWorker, ALongReasonIsCutShort) {
  testing::TempDir dir;
  SnapshotSource source(dir.file("store.db"));
  std::vector<std::string> lines;
  const LogSink log = [&](std::string_view line) { lines.emplace_back(line); };
  FrontContext front{source, log};
  ServerWorker worker(front);

  boost::asio::post(worker.context(), [] { throw std::runtime_error(std::string(500, 'x')); });
  boost::asio::post(worker.context(), [&] { worker.beginStop(); });
  worker.run();

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "worker: a handler failed, its connection closed: " + std::string(80, 'x'));
}

}  // namespace
}  // namespace mg::server
