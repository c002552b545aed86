// The buffered request log: lines come out whole and in order, at the latest
// a second or so after they were written and at the close, and a log file
// rotates so that it never holds more than its bound.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "server/http/RequestLog.h"
#include "server/http/RequestLogFile.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RequestLogFile, LinesFromManyThreadsComeOutWholeAtTheClose) {
  testing::TempDir dir;
  const fs::path path = dir.file("requests.log");
  {
    RequestLogFile log(path.string(), LogRotation{});
    ASSERT_TRUE(log.ok()) << log.error();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&log, t] {
        for (int i = 0; i < 1000; ++i) log.write(requestLogLine("mgj", std::to_string(t), 200, 0.25));
      });
    for (auto& thread : threads) thread.join();
  }
  std::istringstream lines(readAll(path));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    ASSERT_TRUE(line.starts_with("code=mgj arg=") && line.ends_with(" status=200 ms=0.250")) << line;
  EXPECT_EQ(count, 4000);
}

TEST(RequestLogFile, ALineIsOutWithinAboutASecondWhileTheLogStaysOpen) {
  testing::TempDir dir;
  const fs::path path = dir.file("requests.log");
  RequestLogFile log(path.string(), LogRotation{});
  ASSERT_TRUE(log.ok());
  log.write("code=mgc arg=. status=200 ms=0.100");
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (readAll(path).empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(readAll(path), "code=mgc arg=. status=200 ms=0.100\n");
}

TEST(RequestLogFile, RotatesBySizeKeepingABoundedTotal) {
  testing::TempDir dir;
  const fs::path path = dir.file("requests.log");
  const LogRotation rotation{4096, 2};
  const std::string line = requestLogLine("mgl", "7", 200, 1.5);
  {
    RequestLogFile log(path.string(), rotation);
    for (int i = 0; i < 3000; ++i) {
      log.write(line);
      if (i % 50 == 0) log.flush();
    }
  }
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(fs::exists(dir.file("requests.log.1")));
  EXPECT_TRUE(fs::exists(dir.file("requests.log.2")));
  EXPECT_FALSE(fs::exists(dir.file("requests.log.3")));
  std::uintmax_t total = 0;
  for (const auto& name : {"requests.log", "requests.log.1", "requests.log.2"}) {
    const auto size = fs::file_size(dir.file(name));
    EXPECT_LE(size, rotation.maxBytes + 50 * (line.size() + 1)) << name;
    total += size;
    // Rotation happens between lines, never inside one.
    const std::string text = readAll(dir.file(name));
    EXPECT_TRUE(text.empty() || text.back() == '\n') << name;
  }
  EXPECT_LE(total, 3 * (rotation.maxBytes + 50 * (line.size() + 1)));
}

TEST(RequestLogFile, AReopenThatFailsOnceDuringRotationIsTriedAgain) {
  testing::TempDir dir;
  const fs::path path = dir.file("requests.log");
  // The first open is the log's own; the second, the reopen after the first
  // rotation, fails as it would with no descriptors left.
  int opens = 0;
  const LogFileOpener failSecond = [&opens](const std::string& file, bool truncate) {
    if (++opens == 2) {
      errno = EMFILE;
      return -1;
    }
    return openLogFile(file, truncate);
  };
  const std::string line = requestLogLine("mgj", "7", 200, 1.0);
  {
    RequestLogFile log(path.string(), LogRotation{1024, 2}, failSecond);
    ASSERT_TRUE(log.ok()) << log.error();
    // Enough to rotate at the first flush, then a line per flush.
    for (int i = 0; i < 60; ++i) log.write(line);
    log.flush();
    for (int i = 0; i < 5; ++i) {
      log.write(requestLogLine("mgj", std::to_string(i), 200, 1.0));
      log.flush();
    }
  }
  EXPECT_GE(opens, 3);
  const std::string text = readAll(path);
  // The first flush after the failure reopens the file, so its line and
  // every later one are there.
  EXPECT_NE(text.find("code=mgj arg=1 "), std::string::npos) << text;
  EXPECT_NE(text.find("code=mgj arg=4 "), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(dir.file("requests.log.1")));
}

TEST(RequestLogFile, AnUnwritableFolderIsAnError) {
  RequestLogFile log("/nonexistent-folder/requests.log", LogRotation{});
  EXPECT_FALSE(log.ok());
  EXPECT_NE(log.error().find("/nonexistent-folder/requests.log"), std::string::npos);
}

}  // namespace
}  // namespace mg::server
