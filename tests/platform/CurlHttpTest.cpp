#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/headless/TempFolders.h"
#include "platform/loop/RealLoop.h"
#include "platform/net/CurlHttp.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/platform/LocalPorts.h"

namespace mg::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The real loop, with a count of the work posted to it, so a test can tell that
// an outcome is on its way before the loop has run it.
class CountingLoop : public Loop {
 public:
  Millis now() const override { return real.now(); }
  TimerId after(Millis d, std::function<void()> fn) override { return real.after(d, std::move(fn)); }
  TimerId every(Millis p, std::function<void()> fn) override { return real.every(p, std::move(fn)); }
  void cancel(TimerId id) override { real.cancel(id); }
  void post(std::function<void()> fn) override {
    real.post(std::move(fn));
    std::lock_guard lock(mutex);
    ++posts;
    posted.notify_all();
  }
  bool waitForPosts(int count) {
    std::unique_lock lock(mutex);
    return posted.wait_for(lock, 10s, [&] { return posts >= count; });
  }

  RealLoop real;
  std::mutex mutex;
  std::condition_variable posted;
  int posts = 0;
};

struct CurlHttpTest : ::testing::Test {
  testing::LocalHttpServer server;
  TempFolders folders;
  Files files{folders.paths()};
  CountingLoop loop;
  CurlHttp http{loop, files, HttpTimeouts{5000, 10000}};
  std::map<std::string, std::vector<std::string>> events;
  std::map<std::string, long> statuses;
  std::map<std::string, std::string> failures;  // the last failure's message

  void SetUp() override { ASSERT_TRUE(server.ready()); }

  DownloadId get(const std::string& path, const std::string& file, const std::string& name) {
    return http.download(server.url(path), file, [this, name](const DownloadEvent& e) {
      events[name].push_back(describe(e));
      statuses[name] = e.status;
      if (e.failed()) failures[name] = e.failure->message;
    });
  }
  bool finished(const std::string& name) {
    auto it = events.find(name);
    return it != events.end() && !it->second.empty() &&
           (it->second.back() == "ended" || it->second.back() == "error");
  }
  // Turns the loop until the named downloads have finished, within a bound.
  bool waitFinished(std::initializer_list<std::string> names) {
    const auto limit = std::chrono::steady_clock::now() + 15s;
    auto all = [&] {
      for (const auto& n : names) {
        if (!finished(n)) return false;
      }
      return true;
    };
    while (!all()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      loop.real.waitAndRun(50);
    }
    return true;
  }
  std::optional<std::string> doc(const std::string& name) {
    return files.read(Folder::Documents, name);
  }
  // Only the documents themselves: no temporary file left behind.
  std::vector<std::string> documentNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folders.paths().documents)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CurlHttpTest, SuccessWritesTheBodyAndReportsBeganThenEnded) {
  get("/doc/seven", "mg7.json", "a");
  ASSERT_TRUE(waitFinished({"a"}));
  EXPECT_EQ(events["a"], (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(statuses["a"], 200);
  EXPECT_EQ(doc("mg7.json"), "document seven");
  EXPECT_EQ(documentNames(), std::vector<std::string>{"mg7.json"});
}

TEST_F(CurlHttpTest, ASecondDownloadReplacesTheFileWhole) {
  ASSERT_TRUE(files.write(Folder::Documents, "live.json", std::string(5000, 'o')));
  get("/doc/fresh", "live.json", "a");
  ASSERT_TRUE(waitFinished({"a"}));
  EXPECT_EQ(doc("live.json"), "document fresh");
}

TEST_F(CurlHttpTest, ARedirectIsFollowedToTheDocument) {
  get("/redirect", "mg8.json", "moved");
  ASSERT_TRUE(waitFinished({"moved"}));
  EXPECT_EQ(events["moved"].back(), "ended");
  EXPECT_EQ(doc("mg8.json"), "document moved");
}

// None of these holds a document: taken as one, it would leave an empty file
// where a good cached copy was.
TEST_F(CurlHttpTest, AnAnswerWithoutADocumentFailsAndKeepsTheCachedCopy) {
  const struct {
    const char* name;
    const char* path;
    long status;
  } cases[] = {
      {"empty 200", "/empty", 200},
      {"204", "/nocontent", 204},
      {"304", "/notmodified", 304},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(files.write(Folder::Documents, "current.json", "good cached copy"));
    get(c.path, "current.json", c.name);
    ASSERT_TRUE(waitFinished({c.name}));
    EXPECT_EQ(events[c.name].back(), "error");
    EXPECT_EQ(statuses[c.name], c.status);
    EXPECT_EQ(doc("current.json"), "good cached copy");
    EXPECT_EQ(documentNames(), std::vector<std::string>{"current.json"});
  }
}

TEST_F(CurlHttpTest, FailuresAreErrorsAndKeepThePreviousFile) {
  testing::LoopbackSocket closed(false);
  struct Case {
    const char* name;
    std::string url;
    long status;
  };
  const Case cases[] = {
      {"not found", server.url("/status/404"), 404},
      {"server error", server.url("/status/500"), 500},
      {"broken transfer", server.url("/broken"), 200},
      {"connection refused", "http://127.0.0.1:" + std::to_string(closed.port()) + "/doc/x", 0},
      {"not the web", "file:///etc/hostname", 0},
  };
  for (const Case& c : cases) {
    const std::string file = std::string("f") + std::to_string(&c - cases) + ".json";
    ASSERT_TRUE(files.write(Folder::Documents, file, "cached copy"));
    http.download(c.url, file, [this, name = c.name](const DownloadEvent& e) {
      events[name].push_back(describe(e));
      statuses[name] = e.status;
    });
  }
  for (const Case& c : cases) {
    ASSERT_TRUE(waitFinished({c.name})) << c.name;
    EXPECT_EQ(events[c.name].back(), "error") << c.name;
    EXPECT_EQ(statuses[c.name], c.status) << c.name;
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(doc("f" + std::to_string(i) + ".json"), "cached copy") << cases[i].name;
  }
  EXPECT_EQ(documentNames().size(), std::size(cases));
}

TEST_F(CurlHttpTest, ARefusedFileNameIsAnErrorAndWritesNothing) {
  http.download(server.url("/doc/x"), "../escape.json", [this](const DownloadEvent& e) {
    events["bad"].push_back(describe(e));
  });
  ASSERT_TRUE(waitFinished({"bad"}));
  EXPECT_EQ(events["bad"], std::vector<std::string>{"error"});
  EXPECT_FALSE(fs::exists(folders.root() / "escape.json"));
}

TEST_F(CurlHttpTest, DownloadsInFlightFinishInTheOrderTheirAnswersCome) {
  ASSERT_TRUE(files.write(Folder::Documents, "slow.json", "old"));
  get("/hold/slow", "slow.json", "slow");
  ASSERT_TRUE(server.waitArrived("slow"));
  get("/doc/fast", "fast.json", "fast");
  get("/doc/other", "other.json", "other");
  ASSERT_TRUE(waitFinished({"fast", "other"}));
  EXPECT_FALSE(finished("slow"));
  EXPECT_EQ(doc("slow.json"), "old");
  server.release("slow");
  ASSERT_TRUE(waitFinished({"slow"}));
  EXPECT_EQ(events["slow"].back(), "ended");
  EXPECT_EQ(doc("slow.json"), "held slow");
  EXPECT_EQ(doc("fast.json"), "document fast");
}

TEST_F(CurlHttpTest, ACancelledTransferReportsNothingAndKeepsTheFile) {
  ASSERT_TRUE(files.write(Folder::Documents, "live.json", "old"));
  DownloadId id = get("/hold/cancelled", "live.json", "cancelled");
  ASSERT_TRUE(server.waitArrived("cancelled"));
  http.cancel(id);
  server.release("cancelled");
  // A later download through the same worker proves the cancelled one had its
  // chance to report.
  get("/doc/after", "after.json", "after");
  ASSERT_TRUE(waitFinished({"after"}));
  for (int i = 0; i < 5; ++i) loop.real.waitAndRun(20);
  EXPECT_EQ(events.count("cancelled"), 0u);
  EXPECT_EQ(doc("live.json"), "old");
  EXPECT_EQ(documentNames(), (std::vector<std::string>{"after.json", "live.json"}));
}

TEST_F(CurlHttpTest, ACancelAfterTheOutcomeWasPostedStillReportsNothingAndKeepsTheFile) {
  ASSERT_TRUE(files.write(Folder::Documents, "mg7.json", "old"));
  DownloadId id = get("/doc/late", "mg7.json", "late");
  // "began" and the outcome are both queued on the loop, not yet run.
  ASSERT_TRUE(loop.waitForPosts(2));
  http.cancel(id);
  loop.real.runDue();
  EXPECT_EQ(events.count("late"), 0u);
  EXPECT_EQ(doc("mg7.json"), "old");
  EXPECT_EQ(documentNames(), std::vector<std::string>{"mg7.json"});
}

TEST_F(CurlHttpTest, NoByteForTheStallTimeEndsTheTransferAsAnError) {
  http.setTimeouts(HttpTimeouts{2000, 300});
  ASSERT_TRUE(files.write(Folder::Documents, "current.json", "old"));
  get("/hold/stalled", "current.json", "stalled");
  ASSERT_TRUE(waitFinished({"stalled"}));
  EXPECT_EQ(events["stalled"].back(), "error");
  EXPECT_EQ(doc("current.json"), "old");
  server.release("stalled");
}

TEST_F(CurlHttpTest, AStallAfterTheFirstBytesIsAnErrorToo) {
  http.setTimeouts(HttpTimeouts{2000, 300});
  ASSERT_TRUE(files.write(Folder::Documents, "Marcagoles7.txt", "old"));
  get("/partial/stuck", "Marcagoles7.txt", "stuck");
  ASSERT_TRUE(waitFinished({"stuck"}));
  EXPECT_EQ(events["stuck"].back(), "error");
  EXPECT_EQ(doc("Marcagoles7.txt"), "old");
  server.release("stuck");
}

// Two seconds of a slow answer, longer than the stall time, but never a
// pause as long: it arrives whole.
TEST_F(CurlHttpTest, ASlowTransferIsNeverCutWhileBytesFlow) {
  http.setTimeouts(HttpTimeouts{2000, 700});
  get("/trickle/20", "Marcagoles8.txt", "slow");
  ASSERT_TRUE(waitFinished({"slow"}));
  EXPECT_EQ(events["slow"].back(), "ended");
  const auto body = doc("Marcagoles8.txt");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->size(), 200u);
}

// A byte every 200 ms never stalls the transfer, but its rate stays far below
// the lowest one for the whole window: the download fails within seconds
// instead of running as long as the server cares to drip.
TEST_F(CurlHttpTest, ADownloadSlowerThanTheLowestRateFails) {
  http.setTimeouts(HttpTimeouts{2000, 10'000, 1024, 1});
  ASSERT_TRUE(files.write(Folder::Documents, "mg4.json", "cached"));
  const auto start = std::chrono::steady_clock::now();
  // 100 bytes take 20 s to drip, longer than the wait below.
  get("/drip/100", "mg4.json", "drip");
  ASSERT_TRUE(waitFinished({"drip"}));
  EXPECT_EQ(events["drip"].back(), "error");
  EXPECT_EQ(failures["drip"], "below the lowest rate (1024 bytes/s for 1 s)");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(doc("mg4.json"), "cached");
  EXPECT_EQ(documentNames(), std::vector<std::string>{"mg4.json"});
}

TEST_F(CurlHttpTest, AnAnswerOverTheCapFailsAndKeepsTheCachedCopy) {
  struct Case {
    const char* name;
    std::string path;
    std::uint64_t cap;
    bool ok;
  };
  const Case cases[] = {
      {"announced, over", "/sized/5000", 4999, false},
      {"announced, at the cap", "/sized/5000", 5000, true},
      {"not announced, over", "/unsized/5000", 1000, false},
      {"not announced, under", "/unsized/5000", 6000, true},
      {"no cap", "/unsized/5000", 0, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(files.write(Folder::Documents, "mg5.json", "cached"));
    http.download(server.url(c.path), "mg5.json", [this, name = c.name](const DownloadEvent& e) {
      events[name].push_back(describe(e));
    }, DownloadOptions{c.cap});
    ASSERT_TRUE(waitFinished({c.name})) << c.name;
    EXPECT_EQ(events[c.name].back(), c.ok ? "ended" : "error") << c.name;
    EXPECT_EQ(doc("mg5.json"), c.ok ? std::string(5000, 'x') : "cached") << c.name;
    EXPECT_EQ(documentNames(), std::vector<std::string>{"mg5.json"}) << c.name;
  }
}

TEST_F(CurlHttpTest, ACompressedAnswerLandsPlain) {
  get("/gzip", "mg6.json", "packed");
  ASSERT_TRUE(waitFinished({"packed"}));
  EXPECT_EQ(events["packed"].back(), "ended");
  EXPECT_NE(server.acceptEncoding().find("gzip"), std::string::npos) << server.acceptEncoding();
  EXPECT_EQ(doc("mg6.json"), testing::LocalHttpServer::gzipPlain());
}

// The cap holds for the body as it lands, decoded: a small compressed answer
// that unpacks past it fails too.
TEST_F(CurlHttpTest, TheCapCountsTheDecodedBody) {
  const std::size_t plain = testing::LocalHttpServer::gzipPlain().size();
  ASSERT_TRUE(files.write(Folder::Documents, "mg6.json", "cached"));
  http.download(server.url("/gzip"), "mg6.json",
                [this](const DownloadEvent& e) { events["packed"].push_back(describe(e)); },
                DownloadOptions{plain - 1});
  ASSERT_TRUE(waitFinished({"packed"}));
  EXPECT_EQ(events["packed"].back(), "error");
  EXPECT_EQ(doc("mg6.json"), "cached");
  EXPECT_EQ(documentNames(), std::vector<std::string>{"mg6.json"});
}

TEST_F(CurlHttpTest, BytesReceivedCountsWhatHasArrived) {
  const DownloadId id = get("/partial/counted", "Marcagoles9.txt", "counted");
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (http.bytesReceived(id) < 10 && std::chrono::steady_clock::now() < limit) loop.real.waitAndRun(20);
  EXPECT_EQ(http.bytesReceived(id), 10u);
  server.release("counted");
  ASSERT_TRUE(waitFinished({"counted"}));
  EXPECT_EQ(doc("Marcagoles9.txt"), "0123456789!");
  EXPECT_EQ(http.bytesReceived(id), 0u);
}

TEST_F(CurlHttpTest, DestroyingTheServiceMidTransferDropsItQuietly) {
  ASSERT_TRUE(files.write(Folder::Documents, "mg9.json", "old"));
  {
    CurlHttp shortLived(loop, files);
    shortLived.download(server.url("/hold/dropped"), "mg9.json",
                        [this](const DownloadEvent& e) { events["dropped"].push_back(describe(e)); });
    ASSERT_TRUE(server.waitArrived("dropped"));
  }
  server.release("dropped");
  for (int i = 0; i < 5; ++i) loop.real.waitAndRun(20);
  EXPECT_EQ(events.count("dropped"), 0u);
  EXPECT_EQ(doc("mg9.json"), "old");
  EXPECT_EQ(documentNames(), std::vector<std::string>{"mg9.json"});
}

TEST_F(CurlHttpTest, PartialBodiesLeftByAnEarlierRunAreRemovedAtStart) {
  ASSERT_TRUE(files.write(Folder::Documents, ".download-1-5.part", "half a docu"));
  ASSERT_TRUE(files.write(Folder::Documents, "mg7.json", "kept"));
  CurlHttp fresh(loop, files);
  EXPECT_EQ(documentNames(), std::vector<std::string>{"mg7.json"});
}

}  // namespace
}  // namespace mg::platform
