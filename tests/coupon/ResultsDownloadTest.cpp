#include "app/coupon/ResultsDownload.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/coupon/CouponTexts.h"
#include "tests/support/ScriptedClientTest.h"

namespace mg::app {
namespace {

using platform::ScriptedOutcome;

constexpr const char* kLive = "live7.json";

class ResultsDownloadTest : public ScriptedClientTest {
 protected:
  void cache(const std::string& text) { ASSERT_TRUE(files.write(platform::Folder::Documents, kLive, text)); }

  ResultsDownload download{client, files};
};

TEST_F(ResultsDownloadTest, ARefreshEndsInOneValuePerOutcome) {
  struct Case {
    const char* label;
    bool cached;
    ScriptedOutcome answer;
    ResultsRefreshEnd end;
  };
  const Case cases[] = {
      {"arrived", false, ScriptedOutcome::answer(R"({"update":{"partidos":""}})"), {true, {}}},
      {"arrived over a cached copy", true, ScriptedOutcome::answer(R"({"update":{"partidos":""}})"), {true, {}}},
      {"failed, the cached copy serves", true, ScriptedOutcome::failure(), {false, {}}},
      {"failed without a copy", false, ScriptedOutcome::failure(), {false, kResultsNotDownloaded}},
      {"refused by the server", true, ScriptedOutcome::answer("no", 0, 404), {false, kResultsUnavailable}},
      {"ended without a file", false, ScriptedOutcome::endedWithoutFile(), {false, kResultsUnavailable}},
  };
  for (const Case& c : cases) {
    files.remove(platform::Folder::Documents, kLive);
    if (c.cached) cache("{}");
    http.scriptFile(kLive, c.answer);
    std::vector<ResultsRefreshEnd> ends;
    download.refresh("7", [&](ResultsRefreshEnd end) { ends.push_back(end); });
    EXPECT_TRUE(ends.empty()) << c.label << ": nothing before the answer";
    loop.advance(10);
    EXPECT_EQ(ends, std::vector<ResultsRefreshEnd>{c.end}) << c.label;
  }
}

TEST_F(ResultsDownloadTest, WithoutAJornadaARefreshFailsAtOnceAndAsksNothing) {
  std::vector<ResultsRefreshEnd> ends;
  download.refresh(std::nullopt, [&](ResultsRefreshEnd end) { ends.push_back(end); });
  EXPECT_EQ(ends, (std::vector<ResultsRefreshEnd>{{false, kResultsNotDownloaded}}));
  EXPECT_TRUE(http.requests().empty());
}

TEST_F(ResultsDownloadTest, AnIncompleteListIsStillMissingOnceTheServerHasAnswered) {
  struct Case {
    const char* label;
    ScriptedOutcome answer;
    bool stillMissing;
  };
  const Case cases[] = {
      {"answered", ScriptedOutcome::answer(R"({"update":{"partidos":""}})"), true},
      {"refused", ScriptedOutcome::answer("no", 0, 404), true},
      {"server error", ScriptedOutcome::answer("down", 0, 503), false},
      {"no connection", ScriptedOutcome::failure(), false},
  };
  for (const Case& c : cases) {
    http.scriptFile(kLive, c.answer);
    int missing = 0;
    download.requestIncompleteAgain("7", [&] { ++missing; });
    loop.advance(10);
    EXPECT_EQ(missing, c.stillMissing ? 1 : 0) << c.label;
  }
}

TEST_F(ResultsDownloadTest, CancelledOrDestroyedItReportsNothing) {
  http.setDefault(ScriptedOutcome::answer("{}", 50));
  int told = 0;
  download.refresh("7", [&](ResultsRefreshEnd) { ++told; });
  download.requestIncompleteAgain("7", [&] { ++told; });
  download.cancel();
  {
    ResultsDownload shortLived{client, files};
    shortLived.refresh("7", [&](ResultsRefreshEnd) { ++told; });
    shortLived.requestIncompleteAgain("7", [&] { ++told; });
  }
  loop.advance(100);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(http.requests().size(), 4u);
}

TEST(ReadLive, FileMissingUnreadableOrRead) {
  platform::TempFolders folders;
  platform::Files files{folders.paths()};
  EXPECT_FALSE(readLive(files, std::nullopt));
  EXPECT_FALSE(readLive(files, std::string(kLive)));
  ASSERT_TRUE(files.write(platform::Folder::Documents, kLive, "not json"));
  const auto unreadable = readLive(files, std::string(kLive));
  ASSERT_TRUE(unreadable);
  EXPECT_TRUE(unreadable->partidos.empty());
  ASSERT_TRUE(files.write(platform::Folder::Documents, kLive,
                          R"({"update":{"fecha":"12:00","partidos":"A|B|1|0"}})"));
  const auto read = readLive(files, std::string(kLive));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->partidos, "A|B|1|0");
  EXPECT_EQ(read->fecha, "12:00");
}

}  // namespace
}  // namespace mg::app
