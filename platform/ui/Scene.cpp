#include "platform/ui/Scene.h"

#include <algorithm>

#include "platform/ui/Ui.h"

namespace mg::ui {

Scene::Scene() : alive_(std::make_shared<bool>(true)) {}

Scene::~Scene() {
  if (ui_)
    for (platform::TimerId id : timers_) ui_->loop.cancel(id);
}

void Scene::attach(Ui& ui, std::string name, std::shared_ptr<Group> view) {
  ui_ = &ui;
  name_ = std::move(name);
  view_ = std::move(view);
}

void Scene::markDestroyed() {
  *alive_ = false;
  if (ui_)
    for (platform::TimerId id : timers_) ui_->loop.cancel(id);
  timers_.clear();
}

platform::TimerId Scene::after(platform::Millis delay, std::function<void()> fn) {
  if (!ui_ || destroyed()) return 0;
  auto wrapped = guard(std::move(fn));
  // The timer forgets itself once fired, so the list does not grow.
  auto idHolder = std::make_shared<platform::TimerId>(0);
  std::weak_ptr<bool> alive = alive_;
  platform::TimerId id = ui_->loop.after(delay, [this, alive, idHolder, wrapped] {
    auto a = alive.lock();
    if (a && *a) std::erase(timers_, *idHolder);
    wrapped();
  });
  *idHolder = id;
  timers_.push_back(id);
  return id;
}

platform::TimerId Scene::every(platform::Millis period, std::function<void()> fn) {
  if (!ui_ || destroyed()) return 0;
  platform::TimerId id = ui_->loop.every(period, guard(std::move(fn)));
  timers_.push_back(id);
  return id;
}

void Scene::cancelTimer(platform::TimerId id) {
  if (!ui_) return;
  ui_->loop.cancel(id);
  std::erase(timers_, id);
}

}  // namespace mg::ui
