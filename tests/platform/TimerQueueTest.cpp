// The timer queue's rescheduling of a repeating timer: on time, a little
// late, and after a stall of several periods.
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/TimerQueue.h"

namespace mg::platform {
namespace {

struct Reschedule {
  const char* what;
  Millis runAt;         // the "now" the owner runs the queue at
  int runs;             // how many times the timer runs at that now
  Millis nextDue;       // where it is put back
};

TEST(TimerQueueTest, ARepeatingTimerRunsOnceAtANowAndKeepsItsPhase) {
  // Every 10 ms from 100: planned times 100, 110, 120, ...
  const std::vector<Reschedule> cases = {
      {"on time", 100, 1, 110},
      {"a little late", 105, 1, 110},
      {"just before the next", 109, 1, 110},
      {"one whole period late", 110, 1, 120},
      {"a stall of five periods", 155, 1, 160},
      {"a stall of ninety periods", 1000, 1, 1010},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TimerQueue queue;
    int runs = 0;
    queue.add(100, 10, [&] { ++runs; });
    while (queue.runOne(c.runAt)) {
      if (runs > 1000) break;
    }
    EXPECT_EQ(runs, c.runs);
    ASSERT_TRUE(queue.nextDue().has_value());
    EXPECT_EQ(*queue.nextDue(), c.nextDue);
  }
}

TEST(TimerQueueTest, AfterAStallEachRepeatingTimerRunsOnceAndOneShotsRunAsDue) {
  TimerQueue queue;
  std::vector<char> ran;
  queue.add(10, 5, [&] { ran.push_back('a'); });
  queue.add(12, 7, [&] { ran.push_back('b'); });
  queue.add(40, 0, [&] { ran.push_back('o'); });
  queue.add(500, 0, [&] { ran.push_back('z'); });
  while (queue.runOne(300)) {
    if (ran.size() > 100) break;
  }
  EXPECT_EQ(ran, (std::vector<char>{'a', 'b', 'o'}));
  // Both put back on their own phase after 300: 10 + 5k (305) and 12 + 7k (306).
  EXPECT_EQ(*queue.nextDue(), 305);
  EXPECT_TRUE(queue.runOne(305));
  EXPECT_FALSE(queue.runOne(305));
  EXPECT_EQ(ran.back(), 'a');
  EXPECT_EQ(*queue.nextDue(), 306);
  EXPECT_TRUE(queue.runOne(306));
  EXPECT_EQ(ran.back(), 'b');
  EXPECT_EQ(queue.size(), 3u);
}

}  // namespace
}  // namespace mg::platform
