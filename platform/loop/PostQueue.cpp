#include "platform/loop/PostQueue.h"

namespace mg::platform {

void PostQueue::push(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

std::size_t PostQueue::runQueued() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& fn : batch) {
    if (fn) fn();
  }
  return batch.size();
}

bool PostQueue::empty() const {
  std::lock_guard lock(mutex_);
  return queue_.empty();
}

}  // namespace mg::platform
