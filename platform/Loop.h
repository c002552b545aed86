#pragma once
// The app thread's event loop: timers and work posted from other threads.
// Everything the app does (touches, timers, download outcomes, advert events)
// runs here one at a time, so app code never locks.
#include <cstdint>
#include <functional>

namespace mg::platform {

using Millis = std::int64_t;
using TimerId = std::uint64_t;  // 0 is never a valid timer

class Loop {
 public:
  virtual ~Loop() = default;

  // Milliseconds on the loop's clock (monotonic; virtual in tests).
  virtual Millis now() const = 0;

  // One-shot timer: fn runs once, delay ms from now.
  virtual TimerId after(Millis delay, std::function<void()> fn) = 0;
  // Repeating timer: fn runs every period ms until cancelled. After a stall of
  // the loop it runs once, not once for each period it missed, and keeps its
  // phase (TimerQueue::runOne).
  virtual TimerId every(Millis period, std::function<void()> fn) = 0;
  // Cancelling an unknown or finished timer does nothing; a timer may cancel itself.
  virtual void cancel(TimerId id) = 0;

  // Thread-safe: fn runs on the app thread at the next turn of the loop.
  virtual void post(std::function<void()> fn) = 0;
};

}  // namespace mg::platform
