#include "app/core/WorkScope.h"

#include <algorithm>
#include <memory>

namespace mg::app {

void WorkScope::end() {
  if (lifetime_.ended()) return;
  lifetime_.end();
  for (platform::TimerId id : timers_) loop_.cancel(id);
  timers_.clear();
  for (RequestHandle& download : downloads_) download.cancel();
  downloads_.clear();
}

platform::TimerId WorkScope::after(platform::Millis delay, std::function<void()> fn) {
  if (ended()) return 0;
  // The timer forgets itself once fired, so the list does not grow.
  auto id = std::make_shared<platform::TimerId>(0);
  *id = loop_.after(delay, guard([this, id, fn = std::move(fn)] {
    std::erase(timers_, *id);
    if (fn) fn();
  }));
  timers_.push_back(*id);
  return *id;
}

RequestHandle WorkScope::request(const RequestPlan& plan, platform::DownloadListener listener) {
  return request(plan.code, plan.argument, plan.targetFile, std::move(listener));
}

RequestHandle WorkScope::request(std::string_view code, std::string_view argument,
                                 std::string_view targetFile, platform::DownloadListener listener) {
  if (ended()) return {};
  // A finished download forgets its handle, so the list does not grow.
  auto id = std::make_shared<platform::DownloadId>(0);
  auto told = [this, id, listener = std::move(listener)](const platform::DownloadEvent& event) {
    if (event.ended())
      std::erase_if(downloads_, [&](const RequestHandle& h) { return h.id() == *id; });
    if (listener) listener(event);
  };
  RequestHandle handle = serverClient_.request(code, argument, targetFile, guard(std::move(told)));
  *id = handle.id();
  if (!handle.empty()) downloads_.push_back(handle);
  return handle;
}

}  // namespace mg::app
