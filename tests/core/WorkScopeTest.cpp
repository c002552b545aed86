// The lifetime guard and the App's scope of deferred work: nothing it let out
// runs once it has ended, and while it lasts everything runs as asked.
#include "app/core/WorkScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "tests/support/ScriptedClientTest.h"

namespace mg::app {
namespace {

using platform::Lifetime;
using platform::ScriptedOutcome;

// The three guards push n, n * 10 and n * 100, so the final list shows which one ran as well as
// which calls got through: 1, 3 * 10 = 30 and 6 * 100 = 600. Calls 2, 4, 5, 7 and 8 must leave no
// trace.
TEST(Lifetime, AGuardRunsWhileTheSpanLastsAndNeverAfter) {
  std::vector<int> ran;
  std::function<void(int)> early;
  std::function<void(int)> late;
  {
    Lifetime span;
    early = span.guard([&ran](int n) { ran.push_back(n); });
    early(1);
    span.renew();
    early(2);  // made before the renewal: dead
    late = span.guard([&ran](int n) { ran.push_back(n * 10); });
    late(3);
    span.end();
    late(4);
    span.renew();
    late(5);  // an ended span stays ended for its guards
    auto fresh = span.guard([&ran](int n) { ran.push_back(n * 100); });
    fresh(6);
    // The guard held in late until here was already dead from end(). Taking over the live one
    // makes the call after the block test the span's destruction.
    late = fresh;
  }
  late(7);  // the owner is gone
  early(8);
  EXPECT_EQ(ran, (std::vector<int>{1, 30, 600}));
}

// The callable destroys the span that guards it and then still uses its captures, so the guard has
// to keep the callable alive until the running call returns. The second call finds the span gone,
// which leaves the count at 1.
TEST(Lifetime, AGuardThatEndsItsOwnSpanFinishesItsCall) {
  auto span = std::make_unique<Lifetime>();
  int after = 0;
  auto fn = span->guard([&] {
    span.reset();
    ++after;
  });
  fn();
  fn();
  EXPECT_EQ(after, 1);
}

class WorkScopeTest : public ScriptedClientTest {
 protected:
  WorkScopeTest() { app.downloadURL = "http://127.0.0.1:9/default.aspx?a=1&id="; }

  // Built after the loop and client of the base fixture, and so destroyed before them.
  WorkScope work{loop, client};
};

TEST_F(WorkScopeTest, TimersRunWhileItLastsAndAreCancelledWhenItEnds) {
  std::vector<std::string> ran;
  work.after(100, [&] { ran.push_back("first"); });
  work.after(300, [&] { ran.push_back("second"); });
  // 150 lies between the two delays: the first timer has run and the second is still pending when
  // the scope ends.
  loop.advance(150);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  work.end();
  EXPECT_EQ(loop.timerCount(), 0u);
  loop.advance(1000);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  // An ended scope hands out 0 in place of a timer id and schedules nothing.
  EXPECT_EQ(work.after(10, [&] { ran.push_back("late"); }), 0u);
  loop.advance(100);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(WorkScopeTest, DownloadsReportWhileItLastsAndAreCancelledWhenItEnds) {
  http.scriptFile("mg7.json", ScriptedOutcome::answer(R"({"quiniela":{}})"));
  std::vector<std::string> phases;
  auto note = [&](const platform::DownloadEvent& e) { phases.push_back(platform::describe(e)); };
  work.request("mgj", "7", "mg7.json", note);
  loop.advance(1000);
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.back(), "ended");
  // Counted before the second request, so that a cancelled download reporting anything at all to
  // the listener would show.
  const auto reported = phases.size();

  const RequestHandle held = work.request("mgj", "8", "mg8.json", note);
  ASSERT_FALSE(held.empty());
  work.end();
  EXPECT_TRUE(http.requests().back().cancelled);
  // Even an answer forced in by hand finds no download to complete.
  EXPECT_FALSE(http.complete(held.id(), ScriptedOutcome::answer("{}")));
  loop.advance(1000);
  EXPECT_EQ(phases.size(), reported);

  // A request after the end gives an empty handle and never reaches the download service, whose
  // count stays at the two made before.
  EXPECT_TRUE(work.request("mgj", "9", "mg9.json", note).empty());
  EXPECT_EQ(http.requests().size(), 2u);
}

TEST_F(WorkScopeTest, AGuardedListenerIsSilentOnceItEnds) {
  int events = 0;
  auto listener = work.guard([&](const std::string&) { ++events; });
  listener("init");
  work.end();
  listener("reward");
  EXPECT_EQ(events, 1);
}

// A loop that notes which timers it was asked to cancel.
class CancelNotingLoop : public platform::VirtualLoop {
 public:
  // Notes the id and still passes the call on, so the timer really is cancelled.
  void cancel(platform::TimerId id) override {
    cancelled.push_back(id);
    VirtualLoop::cancel(id);
  }
  std::vector<platform::TimerId> cancelled;
};

TEST(WorkScope, ATimerThatRanIsForgottenAndOnlyThePendingOnesAreCancelled) {
  CancelNotingLoop loop;
  platform::TempFolders folders;
  platform::Files files{folders.paths()};
  platform::ScriptedHttp http{loop, files};
  platform::FakeDevice device;
  AppState app;
  DataServerClient client{http, device, app};
  WorkScope work{loop, client};

  int fired = 0;
  const auto ran = work.after(10, [&] { ++fired; });
  const auto pending = work.after(1000, [&] { ++fired; });
  loop.advance(20);
  work.end();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(loop.cancelled, (std::vector<platform::TimerId>{pending}));
  // Without distinct ids, the check above could not tell the pending timer from the one that ran.
  EXPECT_NE(ran, pending);
}

// A download service that notes which downloads it was asked to cancel.
class CancelNotingHttp : public platform::ScriptedHttp {
 public:
  using ScriptedHttp::ScriptedHttp;
  void cancel(platform::DownloadId id) override {
    cancelled.push_back(id);
    ScriptedHttp::cancel(id);
  }
  std::vector<platform::DownloadId> cancelled;
};

TEST(WorkScope, AFinishedDownloadIsForgottenAndOnlyTheOnesInFlightAreCancelled) {
  platform::VirtualLoop loop;
  platform::TempFolders folders;
  platform::Files files{folders.paths()};
  CancelNotingHttp http{loop, files};
  platform::FakeDevice device;
  AppState app;
  app.downloadURL = "http://127.0.0.1:9/default.aspx?a=1&id=";
  DataServerClient client{http, device, app};
  WorkScope work{loop, client};

  http.scriptFile("mg7.json", ScriptedOutcome::answer(R"({"quiniela":{}})"));
  // A failure finishes a download just as an answer does, so neither mg7.json nor mg8.json may be
  // cancelled later. mg9.json has no scripted outcome and stays in flight.
  http.scriptFile("mg8.json", ScriptedOutcome::failure("no route"));
  const auto answered = work.request("mgj", "7", "mg7.json").id();
  const auto failed = work.request("mgj", "8", "mg8.json").id();
  const auto held = work.request("mgj", "9", "mg9.json").id();
  loop.advance(1000);
  work.end();
  EXPECT_EQ(http.cancelled, (std::vector<platform::DownloadId>{held}));
  EXPECT_NE(answered, failed);
}

}  // namespace
}  // namespace mg::app
