#include "platform/loop/RealLoop.h"

#include <algorithm>
#include <chrono>

namespace mg::platform {

namespace {
std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

RealLoop::RealLoop() : originNs_(steadyNs()) {}

Millis RealLoop::now() const { return (steadyNs() - originNs_) / 1'000'000; }

TimerId RealLoop::after(Millis delay, std::function<void()> fn) {
  return timers_.add(now() + std::max<Millis>(delay, 0), 0, std::move(fn));
}

TimerId RealLoop::every(Millis period, std::function<void()> fn) {
  period = std::max<Millis>(period, 1);
  return timers_.add(now() + period, period, std::move(fn));
}

void RealLoop::cancel(TimerId id) { timers_.cancel(id); }

void RealLoop::post(std::function<void()> fn) {
  posted_.push(std::move(fn));
  std::function<void()> handler;
  {
    std::lock_guard lock(wakeMutex_);
    woken_ = true;
    handler = wakeHandler_;
  }
  wake_.notify_one();
  if (handler) handler();
}

void RealLoop::setWakeHandler(std::function<void()> handler) {
  std::lock_guard lock(wakeMutex_);
  wakeHandler_ = std::move(handler);
}

void RealLoop::runDue() {
  {
    std::lock_guard lock(wakeMutex_);
    woken_ = false;
  }
  posted_.runQueued();
  const Millis start = now();
  while (timers_.runOne(start)) {
    // Work posted by a timer runs before the next timer, as it would in a
    // loop that takes one event at a time.
    posted_.runQueued();
  }
}

void RealLoop::waitForPost(std::optional<Millis> timeoutMs) {
  std::unique_lock lock(wakeMutex_);
  if (woken_ || !posted_.empty()) return;
  auto woken = [this] { return woken_; };
  if (timeoutMs) wake_.wait_for(lock, std::chrono::milliseconds(std::max<Millis>(*timeoutMs, 0)), woken);
  else wake_.wait(lock, woken);
}

void RealLoop::waitAndRun(Millis maxWaitMs) {
  Millis wait = std::max<Millis>(maxWaitMs, 0);
  if (auto due = timers_.nextDue()) wait = std::clamp<Millis>(*due - now(), 0, wait);
  {
    std::unique_lock lock(wakeMutex_);
    if (!woken_ && posted_.empty()) {
      wake_.wait_for(lock, std::chrono::milliseconds(wait), [this] { return woken_; });
    }
  }
  runDue();
}

}  // namespace mg::platform
