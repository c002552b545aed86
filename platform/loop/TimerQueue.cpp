#include "platform/loop/TimerQueue.h"

#include <algorithm>

namespace mg::platform {

TimerId TimerQueue::add(Millis due, Millis period, std::function<void()> fn) {
  const TimerId id = ++lastId_;
  Timer timer;
  timer.key = nextKey(due);
  timer.period = period;
  timer.fn = std::make_shared<std::function<void()>>(std::move(fn));
  order_.emplace(timer.key, id);
  timers_.emplace(id, std::move(timer));
  return id;
}

void TimerQueue::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  order_.erase(it->second.key);
  timers_.erase(it);
}

std::optional<Millis> TimerQueue::nextDue() const {
  if (order_.empty()) return std::nullopt;
  return order_.begin()->first.first;
}

bool TimerQueue::runOne(Millis now) {
  if (order_.empty() || order_.begin()->first.first > now) return false;
  const auto [key, id] = *order_.begin();
  order_.erase(order_.begin());
  auto it = timers_.find(id);
  std::shared_ptr<std::function<void()>> fn = it->second.fn;
  if (it->second.period > 0) {
    // Rescheduled before the call, so the callback may cancel it as usual.
    const Millis period = it->second.period;
    Millis next = key.first + period;
    if (next <= now) next += ((now - next) / period + 1) * period;
    it->second.key = nextKey(next);
    order_.emplace(it->second.key, id);
  } else {
    timers_.erase(it);
  }
  if (*fn) (*fn)();
  return true;
}

}  // namespace mg::platform
