#include "platform/loop/VirtualLoop.h"

#include <algorithm>

namespace mg::platform {

namespace {
// A task that posts itself again forever is a fault of the test; stop rather
// than hang the suite.
constexpr int kMaxPostRounds = 100000;
}  // namespace

TimerId VirtualLoop::after(Millis delay, std::function<void()> fn) {
  return timers_.add(now_ + std::max<Millis>(delay, 0), 0, std::move(fn));
}

TimerId VirtualLoop::every(Millis period, std::function<void()> fn) {
  period = std::max<Millis>(period, 1);
  return timers_.add(now_ + period, period, std::move(fn));
}

void VirtualLoop::cancel(TimerId id) { timers_.cancel(id); }

void VirtualLoop::post(std::function<void()> fn) { posted_.push(std::move(fn)); }

std::size_t VirtualLoop::runPending() {
  std::size_t total = 0;
  for (int round = 0; round < kMaxPostRounds; ++round) {
    const std::size_t ran = posted_.runQueued();
    if (ran == 0) break;
    total += ran;
  }
  return total;
}

void VirtualLoop::advance(Millis ms) { advanceTo(now_ + std::max<Millis>(ms, 0)); }

void VirtualLoop::advanceTo(Millis time) {
  time = std::max(time, now_);
  runPending();
  while (true) {
    auto due = timers_.nextDue();
    if (!due || *due > time) break;
    now_ = std::max(now_, *due);
    timers_.runOne(now_);
    runPending();
  }
  now_ = time;
}

}  // namespace mg::platform
