#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace mg::platform {
namespace {

struct ScriptedHttpTest : ::testing::Test {
  HeadlessPlatform p;
  std::vector<std::string> log;

  DownloadListener record(std::string name) {
    return [this, name](const DownloadEvent& e) {
      log.push_back(name + ":" + describe(e) + "@" +
                    std::to_string(p.loop.now()));
    };
  }
  std::optional<std::string> doc(const std::string& name) {
    return p.files.read(Folder::Documents, name);
  }
};

TEST_F(ScriptedHttpTest, BodyIsWrittenThenBeganAndEndedArriveOnTheLoop) {
  p.http.scriptNext(ScriptedOutcome::answer("{\"jornada\":\"7\"}"));
  p.http.download("http://server/a", "current.json", record("c"));
  // Never inside download(): the caller may store the handle first.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(doc("current.json"));
  p.loop.runPending();
  EXPECT_EQ(log, (std::vector<std::string>{"c:began@0", "c:ended@0"}));
  EXPECT_EQ(doc("current.json"), "{\"jornada\":\"7\"}");
  ASSERT_TRUE(p.http.lastRequest());
  EXPECT_EQ(p.http.lastRequest()->url, "http://server/a");
  EXPECT_TRUE(p.http.lastRequest()->finished);
}

TEST_F(ScriptedHttpTest, FailuresLeaveThePreviousFile) {
  struct Case {
    const char* label;
    ScriptedOutcome outcome;
    std::string expectedEvents;
  };
  const Case cases[] = {
      {"no connection", ScriptedOutcome::failure(), "f:error@0"},
      {"error status", ScriptedOutcome::answer("<html>500</html>", 0, 500), "f:began@0 f:error@0"},
      {"not found", ScriptedOutcome::answer("missing", 0, 404), "f:began@0 f:error@0"},
  };
  for (const Case& c : cases) {
    log.clear();
    ASSERT_TRUE(p.files.write(Folder::Documents, "mg7.json", "cached"));
    p.http.scriptNext(c.outcome);
    p.http.download("u", "mg7.json", record("f"));
    p.loop.runPending();
    std::string events;
    for (const auto& e : log) events += (events.empty() ? "" : " ") + e;
    EXPECT_EQ(events, c.expectedEvents) << c.label;
    EXPECT_EQ(doc("mg7.json"), "cached") << c.label;
  }
}

TEST_F(ScriptedHttpTest, EndedWithoutFileLeavesNoFile) {
  ASSERT_TRUE(p.files.write(Folder::Documents, "current.json", "old"));
  p.http.scriptFile("current.json", ScriptedOutcome::endedWithoutFile());
  p.http.download("u", "current.json", record("c"));
  p.loop.runPending();
  EXPECT_EQ(log.back(), "c:ended@0");
  EXPECT_FALSE(p.files.exists(Folder::Documents, "current.json"));
}

TEST_F(ScriptedHttpTest, DelayedOutcomesArriveInVirtualTimeOrderNotRequestOrder) {
  p.http.scriptFile("slow.json", ScriptedOutcome::answer("s", 900));
  p.http.scriptFile("fast.json", ScriptedOutcome::answer("f", 100));
  p.http.download("u1", "slow.json", record("slow"));
  p.http.download("u2", "fast.json", record("fast"));
  p.loop.advance(899);
  EXPECT_EQ(log, (std::vector<std::string>{"fast:began@100", "fast:ended@100"}));
  EXPECT_FALSE(doc("slow.json"));
  p.loop.advance(1);
  EXPECT_EQ(log.back(), "slow:ended@900");
  EXPECT_EQ(doc("slow.json"), "s");
}

TEST_F(ScriptedHttpTest, HeldRequestsCompleteByHandInAnyOrder) {
  DownloadId a = p.http.download("ua", "a.json", record("a"));
  DownloadId b = p.http.download("ub", "b.json", record("b"));
  p.loop.advance(60000);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(p.http.inFlight(), (std::vector<DownloadId>{a, b}));
  EXPECT_TRUE(p.http.complete(b, ScriptedOutcome::failure()));
  EXPECT_TRUE(p.http.complete(a, ScriptedOutcome::answer("A")));
  EXPECT_FALSE(p.http.complete(a, ScriptedOutcome::answer("again")));
  EXPECT_EQ(log, (std::vector<std::string>{"b:error@60000", "a:began@60000", "a:ended@60000"}));
  EXPECT_EQ(doc("a.json"), "A");
  EXPECT_TRUE(p.http.inFlight().empty());
}

TEST_F(ScriptedHttpTest, CancelledDownloadsReportNothingAndLeaveTheFile) {
  ASSERT_TRUE(p.files.write(Folder::Documents, "live.json", "old"));
  p.http.scriptFile("live.json", ScriptedOutcome::answer("new", 500));
  DownloadId delayed = p.http.download("u", "live.json", record("delayed"));
  p.http.setDefault(ScriptedOutcome::answer("posted"));
  DownloadId posted = p.http.download("u2", "live.json", record("posted"));
  DownloadId held = p.http.download("u3", "other.json", record("held"));
  p.http.cancel(delayed);
  p.http.cancel(posted);
  p.http.cancel(held);
  p.loop.advance(1000);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(doc("live.json"), "old");
  EXPECT_FALSE(p.http.complete(held, ScriptedOutcome::answer("late")));
  EXPECT_TRUE(p.http.request(delayed)->cancelled);
  EXPECT_FALSE(p.http.request(delayed)->finished);
}

TEST_F(ScriptedHttpTest, AListenerMayCancelItsDownloadOnBegan) {
  p.http.scriptNext(ScriptedOutcome::answer("body"));
  DownloadId id = 0;
  id = p.http.download("u", "x.json", [&](const DownloadEvent& e) {
    log.push_back(describe(e));
    p.http.cancel(id);
  });
  p.loop.runPending();
  EXPECT_EQ(log, (std::vector<std::string>{"began"}));
  EXPECT_FALSE(doc("x.json"));
}

TEST_F(ScriptedHttpTest, ScriptsApplyByUrlThenFileThenQueueThenDefault) {
  p.http.setDefault(ScriptedOutcome::answer("default"));
  p.http.scriptNext(ScriptedOutcome::answer("next1"));
  p.http.scriptNext(ScriptedOutcome::answer("next2"));
  p.http.scriptFile("f.json", ScriptedOutcome::answer("by-file"));
  p.http.scriptUrl("http://exact", ScriptedOutcome::answer("by-url"));
  p.http.download("http://exact", "f.json", nullptr);
  p.loop.runPending();
  EXPECT_EQ(doc("f.json"), "by-url");
  p.http.download("http://other", "f.json", nullptr);
  p.loop.runPending();
  EXPECT_EQ(doc("f.json"), "by-file");
  p.http.download("http://other", "g.json", nullptr);
  p.http.download("http://other", "h.json", nullptr);
  p.http.download("http://other", "i.json", nullptr);
  p.loop.runPending();
  EXPECT_EQ(doc("g.json"), "next1");
  EXPECT_EQ(doc("h.json"), "next2");
  EXPECT_EQ(doc("i.json"), "default");
  EXPECT_EQ(p.http.requests().size(), 5u);
  EXPECT_EQ(p.http.requestsForFile("f.json").size(), 2u);
}

TEST_F(ScriptedHttpTest, RefusedFileNameIsAnErrorAndWritesNothing) {
  p.http.setDefault(ScriptedOutcome::answer("x"));
  p.http.download("u", "../bat.json", record("bad"));
  p.loop.runPending();
  EXPECT_EQ(log, (std::vector<std::string>{"bad:error@0"}));
  EXPECT_FALSE(std::filesystem::exists(p.folders.root() / "bat.json"));
}

}  // namespace
}  // namespace mg::platform
