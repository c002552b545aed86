#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/loop/RealLoop.h"

namespace mg::platform {
namespace {

// Turns the loop until done() holds or a generous bound passes.
template <typename Done>
bool pumpUntil(RealLoop& loop, Done done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    loop.waitAndRun(50);
  }
  return true;
}

TEST(RealLoopTest, WorkPostedFromOtherThreadsRunsOnTheLoopThreadInOrder) {
  RealLoop loop;
  const auto loopThread = std::this_thread::get_id();
  constexpr int kPerThread = 500;
  std::vector<int> seenA, seenB;
  bool allOnLoopThread = true;
  auto producer = [&](std::vector<int>& seen) {
    for (int i = 0; i < kPerThread; ++i) {
      loop.post([&, i] {
        allOnLoopThread = allOnLoopThread && std::this_thread::get_id() == loopThread;
        seen.push_back(i);
      });
    }
  };
  std::thread a(producer, std::ref(seenA));
  std::thread b(producer, std::ref(seenB));
  const bool finished = pumpUntil(loop, [&] {
    return seenA.size() == kPerThread && seenB.size() == kPerThread;
  });
  a.join();
  b.join();
  ASSERT_TRUE(finished);
  EXPECT_TRUE(allOnLoopThread);
  for (int i = 0; i < kPerThread; ++i) {
    ASSERT_EQ(seenA[i], i);
    ASSERT_EQ(seenB[i], i);
  }
}

TEST(RealLoopTest, APostWakesAWaitingLoopAndCallsTheWakeHandler) {
  RealLoop loop;
  std::atomic<int> wakes{0};
  loop.setWakeHandler([&] { ++wakes; });
  bool ran = false;
  std::thread poster([&] { loop.post([&] { ran = true; }); });
  poster.join();
  // The work is already queued, so the wait returns at once instead of
  // sleeping the full minute.
  loop.waitAndRun(60'000);
  EXPECT_TRUE(ran);
  EXPECT_EQ(wakes.load(), 1);
}

TEST(RealLoopTest, TimersFireOnTheRealClockAndCancelledOnesDoNot) {
  RealLoop loop;
  std::vector<int> fired;
  TimerId cancelled = loop.after(5, [&] { fired.push_back(99); });
  loop.after(10, [&] { fired.push_back(1); });
  int repeats = 0;
  TimerId repeating = 0;
  repeating = loop.every(5, [&] {
    if (++repeats == 3) loop.cancel(repeating);
  });
  loop.cancel(cancelled);
  ASSERT_TRUE(pumpUntil(loop, [&] { return !fired.empty() && repeats == 3; }));
  EXPECT_EQ(fired, std::vector<int>{1});
  EXPECT_FALSE(loop.nextTimerDue().has_value());
}

TEST(RealLoopTest, AfterAStallARepeatingTimerRunsOnceNotOncePerMissedPeriod) {
  RealLoop loop;
  int runs = 0;
  loop.every(5, [&] { ++runs; });
  const Millis first = *loop.nextTimerDue();
  // The loop's thread busy for twenty periods (a long frame, a hidden tab).
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Millis before = loop.now();
  loop.runDue();
  EXPECT_EQ(runs, 1);
  // Put back on its own phase, after the stall and within one period of it.
  ASSERT_TRUE(loop.nextTimerDue().has_value());
  const Millis next = *loop.nextTimerDue();
  EXPECT_GT(next, before);
  EXPECT_LE(next, loop.now() + 5);
  EXPECT_EQ((next - first) % 5, 0);
  // Runs again from there as usual.
  ASSERT_TRUE(pumpUntil(loop, [&] { return runs == 3; }));
}

}  // namespace
}  // namespace mg::platform
