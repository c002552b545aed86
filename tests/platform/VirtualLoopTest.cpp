#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/VirtualLoop.h"

namespace mg::platform {
namespace {

struct VirtualLoopTest : ::testing::Test {
  VirtualLoop loop;
  std::vector<std::string> log;

  std::function<void()> note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(loop.now())); };
  }
};

TEST_F(VirtualLoopTest, TimersRunInDueOrderWithTheClockAtTheirDueTime) {
  loop.after(300, note("c"));
  loop.after(100, note("a"));
  loop.after(200, note("b"));
  loop.after(100, note("a2"));  // same due time: order of scheduling
  loop.advance(250);
  EXPECT_EQ(log, (std::vector<std::string>{"a@100", "a2@100", "b@200"}));
  EXPECT_EQ(loop.now(), 250);
  loop.advance(50);
  EXPECT_EQ(log.back(), "c@300");
  EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(VirtualLoopTest, NothingRunsBeforeItsTime) {
  loop.after(1000, note("late"));
  loop.advance(999);
  EXPECT_TRUE(log.empty());
  loop.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late@1000"}));
}

TEST_F(VirtualLoopTest, CancelledTimersNeverRunAndUnknownIdsAreIgnored) {
  TimerId a = loop.after(100, note("a"));
  loop.after(200, note("b"));
  loop.cancel(a);
  loop.cancel(a);
  loop.cancel(9999);
  loop.advance(500);
  EXPECT_EQ(log, (std::vector<std::string>{"b@200"}));
}

TEST_F(VirtualLoopTest, RepeatingTimerKeepsItsPeriodAndStopsWhenItCancelsItself) {
  TimerId id = 0;
  int runs = 0;
  id = loop.every(1500, [&] {
    log.push_back(std::to_string(loop.now()));
    if (++runs == 3) loop.cancel(id);
  });
  loop.advance(10000);
  EXPECT_EQ(log, (std::vector<std::string>{"1500", "3000", "4500"}));
  EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(VirtualLoopTest, OneAdvanceOverManyPeriodsRunsEveryPeriod) {
  int runs = 0;
  loop.every(100, [&] { ++runs; });
  loop.advance(1050);
  EXPECT_EQ(runs, 10);
}

TEST_F(VirtualLoopTest, ACallbackMayCancelAnotherDueTimer) {
  TimerId second = 0;
  loop.after(100, [&] {
    log.push_back("first");
    loop.cancel(second);
  });
  second = loop.after(100, note("second"));
  loop.advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(VirtualLoopTest, TimersScheduledFromCallbacksRunWithinTheSameAdvance) {
  loop.after(100, [&] {
    log.push_back("outer@" + std::to_string(loop.now()));
    loop.after(50, note("inner"));
    loop.after(0, note("now"));
  });
  loop.advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@100", "now@100", "inner@150"}));
}

TEST_F(VirtualLoopTest, PostedWorkRunsBeforeLaterTimersAndInPostingOrder) {
  loop.after(10, [&] {
    log.push_back("timer1");
    loop.post(note("posted-by-timer"));
  });
  loop.after(20, note("timer2"));
  loop.post(note("p1"));
  loop.post(note("p2"));
  loop.advance(30);
  EXPECT_EQ(log, (std::vector<std::string>{"p1@0", "p2@0", "timer1", "posted-by-timer@10",
                                           "timer2@20"}));
}

TEST_F(VirtualLoopTest, RunPendingRunsPostedWorkWithoutMovingTheClock) {
  loop.after(0, note("timer"));
  loop.post([&] {
    log.push_back("p");
    loop.post(note("chained"));
  });
  EXPECT_EQ(loop.runPending(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"p", "chained@0"}));
  EXPECT_EQ(loop.now(), 0);
  loop.advance(0);
  EXPECT_EQ(log.back(), "timer@0");
}

TEST_F(VirtualLoopTest, NegativeDelaysAndAdvancesDoNotMoveTimeBackwards) {
  loop.advance(100);
  loop.after(-50, note("at-once"));
  loop.advance(-20);
  EXPECT_EQ(loop.now(), 100);
  EXPECT_EQ(log, (std::vector<std::string>{"at-once@100"}));
}

TEST_F(VirtualLoopTest, RepeatingTimerWithZeroPeriodCannotHangTheLoop) {
  int runs = 0;
  loop.every(0, [&] { ++runs; });
  loop.advance(5);
  EXPECT_EQ(runs, 5);
}

}  // namespace
}  // namespace mg::platform
