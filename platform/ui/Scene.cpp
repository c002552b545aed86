#include "platform/ui/Scene.h"

#include <algorithm>

#include "platform/ui/Ui.h"

namespace mg::ui {

Scene::Scene() = default;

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
  shown_.end();
  lifetime_.end();
  if (ui_)
    for (platform::TimerId id : timers_) ui_->loop.cancel(id);
  timers_.clear();
}

platform::TimerId Scene::after(platform::Millis delay, std::function<void()> fn) {
  if (!ui_ || destroyed()) return 0;
  // The timer forgets itself once fired, so the list does not grow.
  auto idHolder = std::make_shared<platform::TimerId>(0);
  platform::TimerId id = ui_->loop.after(delay, guard([this, idHolder, fn = std::move(fn)] {
    std::erase(timers_, *idHolder);
    if (fn) fn();
  }));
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
