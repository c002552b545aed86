#include "app/core/Request.h"

#include <gtest/gtest.h>

#include "app/core/Outcome.h"
#include "common/Base64.h"
#include "common/Limits.h"
#include "tests/support/ScriptedClientTest.h"

namespace mg::app {
namespace {

using platform::ScriptedOutcome;

class RequestTest : public ScriptedClientTest {
 protected:
  RequestTest() {
    device.setNowSeconds(1760000042);
    app.downloadURL = downloadUrlPrefix("http://127.0.0.1:9/default.aspx", 1760000000);
  }

};

TEST_F(RequestTest, UrlIsThePrefixAndTheIdOfPassCodeArgument) {
  client.request("mgj", "7", "mg7.json");
  ASSERT_EQ(http.requests().size(), 1u);
  const auto& sent = http.requests()[0];
  EXPECT_EQ(sent.url, "http://127.0.0.1:9/default.aspx?a=1760000000&id=" +
                          base64Encode("1760000042|mgj|7"));
  EXPECT_EQ(sent.file, "mg7.json");

  // Every request carries the same "a" and a pass from the clock of the moment.
  device.advanceSeconds(5);
  client.request(todayLiveRequest());
  const auto& second = http.requests()[1];
  EXPECT_EQ(second.url, app.downloadURL + base64Encode("1760000047|mgl|0"));
  EXPECT_EQ(second.file, "live.json");
}

TEST_F(RequestTest, TwoRequestsInOneSecondCarryTheSamePass) {
  client.request(currentJornadaRequest());
  client.request(currentJornadaRequest());
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(http.requests()[0].url, http.requests()[1].url);
  EXPECT_EQ(http.requests()[0].url, app.downloadURL + base64Encode("1760000042|mgc|."));
}

TEST_F(RequestTest, CancelledRequestReportsNothing) {
  http.scriptFile("mg7.json", ScriptedOutcome::answer(R"({"quiniela":{}})"));
  int events = 0;
  auto handle = client.request("mgj", "7", "mg7.json", [&](const platform::DownloadEvent&) { ++events; });
  EXPECT_FALSE(handle.empty());
  handle.cancel();
  EXPECT_TRUE(handle.empty());
  handle.cancel();  // twice does nothing
  loop.advance(1000);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(files.exists(platform::Folder::Documents, "mg7.json"));
  RequestHandle none;
  none.cancel();
}

TEST_F(RequestTest, RequestWithoutHandlerStillDownloads) {
  http.scriptFile("red.json", ScriptedOutcome::answer(R"({"reducidas":{"reducidas":""}})"));
  client.request(betTypeTableRequest());
  loop.advance(10);
  EXPECT_TRUE(files.exists(platform::Folder::Documents, "red.json"));
}

// Every kind of request carries its cap: a column file may be as large as
// the largest development, a document only a few MiB.
TEST_F(RequestTest, EachKindOfRequestCarriesItsSizeCap) {
  struct Case {
    const char* code;
    const char* argument;
    const char* file;
    std::uint64_t cap;
  };
  const Case cases[] = {
      {"mgc", ".", "current.json", kDocumentMaxBytes},
      {"mgj", "7", "mg7.json", kDocumentMaxBytes},
      {"mgl", "0", "live.json", kDocumentMaxBytes},
      {"mgl", "7", "live7.json", kDocumentMaxBytes},
      {"mgr", ".", "red.json", kDocumentMaxBytes},
      {"mgg", "MjMjMSMx", "Marcagoles23.txt", kColumnExportMaxBytes},
  };
  for (const auto& c : cases) {
    client.request(c.code, c.argument, c.file);
    ASSERT_TRUE(http.lastRequest()) << c.code;
    EXPECT_EQ(http.lastRequest()->options.maxBytes, c.cap) << c.code << " " << c.argument;
  }
  EXPECT_GT(kColumnExportMaxBytes, kMaxDevelopedColumns * kColumnLineBytes - 1);
}

// A document over the cap is a failed download: the cached copy stays and
// the handler falls back on it.
TEST_F(RequestTest, AnswerOverTheCapKeepsTheCachedCopy) {
  ASSERT_TRUE(files.write(platform::Folder::Documents, "mg7.json", "cached"));
  http.scriptFile("mg7.json", ScriptedOutcome::answer(std::string(kDocumentMaxBytes + 1, ' ')));
  std::vector<std::string> events;
  client.request("mgj", "7", "mg7.json",
                 [&](const platform::DownloadEvent& e) { events.push_back(platform::describe(e)); });
  loop.advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "error"}));
  EXPECT_EQ(files.read(platform::Folder::Documents, "mg7.json"), "cached");
}

TEST(ClassifyOutcome, TheFourOutcomes) {
  struct Case {
    const char* label;
    platform::DownloadEvent event;
    bool exists;
    std::optional<Outcome> outcome;
  } cases[] = {
      {"error, cached", platform::DownloadEvent::failedWith("no network", 0), true, Outcome::CachedAfterError},
      {"error, none", platform::DownloadEvent::failedWith("no network", 0), false, Outcome::FailedWithoutCache},
      {"refused, cached", platform::DownloadEvent::failedWith("HTTP status 404", 404), true,
       Outcome::EndedWithoutFile},
      {"server error, cached", platform::DownloadEvent::failedWith("HTTP status 503", 503), true,
       Outcome::CachedAfterError},
      {"ended, file", platform::DownloadEvent::arrived(200), true, Outcome::Arrived},
      {"ended, no file", platform::DownloadEvent::arrived(200), false, Outcome::EndedWithoutFile},
      {"began", platform::DownloadEvent::began(200), true, std::nullopt},
      {"began, no file", platform::DownloadEvent::began(200), false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyOutcome(c.event, c.exists), c.outcome) << c.label;
}

class OutcomePatternTest : public RequestTest {
 protected:
  struct Seen {
    std::vector<Outcome> goOn;
    int errorAlerts = 0;
    int missing = 0;
  };

  Seen run(const ScriptedOutcome& outcome) {
    Seen seen;
    http.scriptFile("live7.json", outcome);
    client.request("mgl", "7", "live7.json",
                   outcomePattern(files, "live7.json",
                                  {[&](Outcome o) { seen.goOn.push_back(o); },
                                   [&] { ++seen.errorAlerts; }, [&] { ++seen.missing; }}));
    loop.advance(100);
    return seen;
  }
};

TEST_F(OutcomePatternTest, ArrivedDocumentGoesOn) {
  const auto seen = run(ScriptedOutcome::answer(R"({"update":{}})"));
  EXPECT_EQ(seen.goOn, std::vector<Outcome>{Outcome::Arrived});
  EXPECT_EQ(seen.errorAlerts + seen.missing, 0);
}

TEST_F(OutcomePatternTest, FailureFallsBackOnTheCachedCopy) {
  ASSERT_TRUE(files.write(platform::Folder::Documents, "live7.json", "old"));
  const auto seen = run(ScriptedOutcome::failure());
  EXPECT_EQ(seen.goOn, std::vector<Outcome>{Outcome::CachedAfterError});
  EXPECT_EQ(*files.read(platform::Folder::Documents, "live7.json"), "old");
}

TEST_F(OutcomePatternTest, FailureWithoutCopyShowsTheErrorAlert) {
  const auto seen = run(ScriptedOutcome::failure());
  EXPECT_TRUE(seen.goOn.empty());
  EXPECT_EQ(seen.errorAlerts, 1);
  EXPECT_EQ(seen.missing, 0);
}

TEST_F(OutcomePatternTest, EndedWithoutFileShowsTheMissingDocumentAlert) {
  const auto seen = run(ScriptedOutcome::endedWithoutFile());
  EXPECT_TRUE(seen.goOn.empty());
  EXPECT_EQ(seen.errorAlerts, 0);
  EXPECT_EQ(seen.missing, 1);
}

TEST_F(OutcomePatternTest, EmptyHandlersAreSkipped) {
  http.scriptFile("live7.json", ScriptedOutcome::failure());
  client.request("mgl", "7", "live7.json", outcomePattern(files, "live7.json", {}));
  EXPECT_NO_THROW(loop.advance(100));
}

}  // namespace
}  // namespace mg::app
