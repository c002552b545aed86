#pragma once
// The loop of a front end: a monotonic clock and a wait that wakes on posted work.
// The front end calls runDue() or waitAndRun() once a frame; timers, after(),
// every() and cancel() belong to the app thread, post() to any thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/Loop.h"
#include "platform/loop/PostQueue.h"
#include "platform/loop/TimerQueue.h"

namespace mg::platform {

class RealLoop : public Loop {
 public:
  RealLoop();

  Millis now() const override;
  TimerId after(Millis delay, std::function<void()> fn) override;
  TimerId every(Millis period, std::function<void()> fn) override;
  void cancel(TimerId id) override;
  void post(std::function<void()> fn) override;

  // Runs the posted work, then every timer that is due at the moment of the call.
  // Timers that fall due while it runs wait for the next call; a repeating
  // timer runs at most once a call, however long the loop stalled before it.
  void runDue();
  // Waits until work is posted, the next timer falls due or maxWaitMs have passed,
  // whichever comes first, then runs what is due.
  void waitAndRun(Millis maxWaitMs);
  // Waits until work is posted or timeoutMs have passed (for ever without a
  // timeout), and runs nothing: for a front end whose window system has no
  // wait of its own.
  void waitForPost(std::optional<Millis> timeoutMs);

  // Runs on the posting thread after each post, e.g. to push an event into the
  // window system's queue so a front end blocked there wakes up.
  void setWakeHandler(std::function<void()> handler);

  std::optional<Millis> nextTimerDue() const { return timers_.nextDue(); }

 private:
  const std::int64_t originNs_;
  TimerQueue timers_;
  PostQueue posted_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  std::function<void()> wakeHandler_;
};

}  // namespace mg::platform
