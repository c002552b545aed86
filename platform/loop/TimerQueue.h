#pragma once
// Timers ordered by due time, shared by the real and the virtual loop. The queue
// has no clock of its own: its owner says what "now" is. It is used from the app
// thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/Loop.h"

namespace mg::platform {

class TimerQueue {
 public:
  // A period of 0 makes a one-shot timer; a repeating one has a period of at
  // least 1 ms, so a repeating timer can never starve the loop within one instant.
  TimerId add(Millis due, Millis period, std::function<void()> fn);
  void cancel(TimerId id);

  // Due time of the earliest timer, if any.
  std::optional<Millis> nextDue() const;
  // Runs the earliest timer whose due time is at or before `now`; false when none
  // is due. A repeating timer is put back one period after its planned time (not
  // after `now`), so its period holds when the loop runs a little late. One that
  // has fallen a whole period or more behind (the loop stalled: a hidden
  // browser tab, a long frame) runs once for all the periods it missed and is
  // put back at the first of its planned times after `now`: no burst of
  // catch-up runs follows a stall. Its users read the clock where elapsed time
  // matters (animations, progress), and a countdown counts only the periods
  // the loop was running, as a paused video would.
  bool runOne(Millis now);

  std::size_t size() const { return timers_.size(); }
  bool empty() const { return timers_.empty(); }

 private:
  using Key = std::pair<Millis, std::uint64_t>;  // due time, then order of scheduling
  struct Timer {
    Key key;
    Millis period = 0;
    // Shared so that a callback that cancels its own timer does not destroy the
    // function it is running in.
    std::shared_ptr<std::function<void()>> fn;
  };

  Key nextKey(Millis due) { return {due, ++sequence_}; }

  std::map<Key, TimerId> order_;
  std::unordered_map<TimerId, Timer> timers_;
  TimerId lastId_ = 0;
  std::uint64_t sequence_ = 0;
};

}  // namespace mg::platform
