#pragma once
// Work handed to the app thread from any thread. Only the lock lives here;
// each loop decides how it waits.
#include <deque>
#include <functional>
#include <mutex>

namespace mg::platform {

class PostQueue {
 public:
  void push(std::function<void()> fn);
  // Runs the work that was queued when the call began; work posted while it runs
  // waits for the next call, so a task that posts itself cannot hold the loop.
  // Returns how many ran.
  std::size_t runQueued();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace mg::platform
