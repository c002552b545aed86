#include "platform/ui/SceneManager.h"

#include <algorithm>

#include "platform/ui/Rect.h"
#include "platform/ui/Ui.h"

namespace mg::ui {

struct SceneManager::Entry {
  std::string name;
  std::unique_ptr<Scene> scene;
  std::shared_ptr<Group> view;
  SceneParams params;
};

SceneManager::SceneManager(Ui& ui) : ui_(ui) {}

SceneManager::~SceneManager() {
  lifetime_.end();
  if (overlay_) destroyEntry(std::move(overlay_));
  for (auto& e : closingOverlays_) destroyEntry(std::move(e));
  auto scenes = std::move(scenes_);
  for (auto& e : scenes) destroyEntry(std::move(e));
  graveyard_.clear();
}

void SceneManager::registerScene(std::string name, SceneFactory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool SceneManager::isRegistered(const std::string& name) const { return factories_.count(name) > 0; }

SceneManager::Entry* SceneManager::find(const std::string& name) const {
  for (const auto& e : scenes_)
    if (e->name == name) return e.get();
  return nullptr;
}

std::unique_ptr<SceneManager::Entry> SceneManager::make(const std::string& name) {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  std::unique_ptr<Scene> scene = it->second ? it->second() : nullptr;
  if (!scene) return nullptr;
  auto e = std::make_unique<Entry>();
  e->name = name;
  e->scene = std::move(scene);
  e->view = std::make_shared<Group>("scene:" + name);
  e->scene->attach(ui_, name, e->view);
  return e;
}

void SceneManager::resetView(Group& view) {
  ui_.transitions.cancelAll(view);
  view.x = view.y = 0;
  view.xScale = view.yScale = 1;
  view.alpha = 1;
}

void SceneManager::destroyEntry(std::unique_ptr<Entry> entry) {
  if (!entry) return;
  if (!entry->scene->destroyed()) {
    // Not on show any more, also for what its destroy hook sets off.
    entry->scene->markHidden();
    entry->scene->destroy();
    entry->scene->markDestroyed();
  }
  ui_.transitions.cancelAll(*entry->view);
  entry->view->removeSelf();
  if (lifetime_.ended()) return;  // tearing down: freed right here
  // Freed on the next turn of the loop: the scene may be running one of its
  // own handlers right now.
  graveyard_.push_back(std::move(entry));
  ui_.loop.post(lifetime_.guard([this] { graveyard_.clear(); }));
}

void SceneManager::setBlocked(bool blocked) {
  if (blocked) {
    if (!blocker_) {
      blocker_ = std::make_shared<Rect>(ui_.stage.contentWidth(), ui_.stage.contentHeight(),
                                        Color::transparent());
      blocker_->name = "sceneTransitionBlocker";
      blocker_->anchorX = blocker_->anchorY = 0;
      blocker_->hitTestable = true;
      blocker_->modal = true;
      blocker_->setTouchHandler([](const TouchEvent&) { return true; });
    }
    // The content area may have been chosen after the manager was made.
    blocker_->setSize(ui_.stage.contentWidth(), ui_.stage.contentHeight());
    ui_.stage.sceneLayer().insert(blocker_);
  } else if (blocker_) {
    blocker_->removeSelf();
  }
}

bool SceneManager::gotoScene(const std::string& name, GotoOptions options) {
  if (transitioning_) finishSwitch(switchSerial_);
  if (current_ && current_->name == name) return true;
  Entry* target = find(name);
  if (!target) {
    auto made = make(name);
    if (!made) return false;
    target = made.get();
    scenes_.push_back(std::move(made));
    target->params = options.params;
    target->view->visible = false;
    ui_.stage.sceneLayer().insert(target->view);
    target->scene->create(*target->view, options.params);
    // The create hook may itself have switched or discarded scenes.
    if (!find(name) || current_ == target) return find(name) != nullptr;
  } else {
    target->params = options.params;
  }
  if (overlay_) hideOverlay(SceneEffect::None, 0);

  Entry* old = current_;
  outgoing_ = old;
  current_ = target;
  const std::uint64_t serial = ++switchSerial_;
  // The incoming scene goes above the others but below any overlay.
  target->view->toFront();
  resetView(*target->view);
  target->view->visible = true;
  if (old) {
    old->scene->markHidden();
    old->scene->hide(ScenePhase::Will);
  }
  if (switchSerial_ != serial) return true;
  target->scene->markShown();
  target->scene->show(ScenePhase::Will, options.params);
  if (switchSerial_ != serial) return true;

  if (options.effect == SceneEffect::None || options.time <= 0) {
    transitioning_ = true;
    finishSwitch(serial);
    return true;
  }
  transitioning_ = true;
  setBlocked(true);
  const float cx = ui_.stage.contentWidth() / 2, cy = ui_.stage.contentHeight() / 2;
  const platform::Millis half = options.time / 2;
  if (options.effect == SceneEffect::Zoom) {
    // Scaling a view anchored at its top-left about the screen's centre
    // means moving its origin along with the scale.
    if (old)
      ui_.transitions.to(*old->view, TweenTo{cx, cy, 0.0f, 0.0f, 0.0f},
                         TweenOptions{half, 0, Easing::Linear, {}});
    target->view->x = cx;
    target->view->y = cy;
    target->view->xScale = target->view->yScale = 0;
    target->view->alpha = 0;
    ui_.transitions.to(*target->view, TweenTo{0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
                       TweenOptions{options.time - half, half, Easing::Linear, {}});
  } else {
    if (old)
      ui_.transitions.to(*old->view, TweenTo{{}, {}, {}, {}, 0.0f},
                         TweenOptions{half, 0, Easing::Linear, {}});
    target->view->alpha = 0;
    ui_.transitions.to(*target->view, TweenTo{{}, {}, {}, {}, 1.0f},
                       TweenOptions{options.time - half, half, Easing::Linear, {}});
  }
  ui_.loop.after(options.time, lifetime_.guard([this, serial] { finishSwitch(serial); }));
  return true;
}

void SceneManager::finishSwitch(std::uint64_t serial) {
  if (serial != switchSerial_ || !transitioning_) return;
  transitioning_ = false;
  setBlocked(false);
  Entry* old = outgoing_;
  outgoing_ = nullptr;
  Entry* now = current_;
  // The outgoing scene may have been discarded meanwhile.
  bool oldExists = old && std::any_of(scenes_.begin(), scenes_.end(),
                                      [old](const auto& e) { return e.get() == old; });
  if (oldExists) {
    resetView(*old->view);
    old->view->visible = false;
  }
  if (now) resetView(*now->view);
  if (oldExists) old->scene->hide(ScenePhase::Did);
  if (serial != switchSerial_) return;
  if (now && current_ == now) now->scene->show(ScenePhase::Did, now->params);
}

void SceneManager::removeHidden() {
  Entry* keepParent = nullptr;
  if (overlay_ && overlay_->scene->parent()) {
    for (auto& e : scenes_)
      if (e->scene.get() == overlay_->scene->parent()) keepParent = e.get();
  }
  std::vector<std::unique_ptr<Entry>> doomed;
  for (auto it = scenes_.begin(); it != scenes_.end();) {
    Entry* e = it->get();
    if (e == current_ || e == outgoing_ || e == keepParent) {
      ++it;
    } else {
      doomed.push_back(std::move(*it));
      it = scenes_.erase(it);
    }
  }
  for (auto& e : doomed) destroyEntry(std::move(e));
}

void SceneManager::clear() {
  ++switchSerial_;  // a switch under way finishes as nothing
  transitioning_ = false;
  setBlocked(false);
  std::vector<std::unique_ptr<Entry>> doomed;
  if (overlay_) doomed.push_back(std::move(overlay_));
  for (auto& e : closingOverlays_) doomed.push_back(std::move(e));
  closingOverlays_.clear();
  for (auto& e : scenes_) doomed.push_back(std::move(e));
  scenes_.clear();
  current_ = outgoing_ = nullptr;
  for (auto& e : doomed) destroyEntry(std::move(e));
  // Nothing of the scenes may outlive what they refer to, so nothing waits
  // for the next turn of the loop.
  graveyard_.clear();
  factories_.clear();
}

std::string SceneManager::getCurrentSceneName() const { return current_ ? current_->name : ""; }

Scene* SceneManager::currentScene() const { return current_ ? current_->scene.get() : nullptr; }

Scene* SceneManager::scene(const std::string& name) const {
  Entry* e = find(name);
  return e ? e->scene.get() : nullptr;
}

std::vector<std::string> SceneManager::existingScenes() const {
  std::vector<std::string> out;
  for (const auto& e : scenes_) out.push_back(e->name);
  return out;
}

Scene* SceneManager::overlay() const { return overlay_ ? overlay_->scene.get() : nullptr; }

std::string SceneManager::getOverlayName() const { return overlay_ ? overlay_->name : ""; }

bool SceneManager::showOverlay(const std::string& name, OverlayOptions options) {
  if (overlay_) hideOverlay(SceneEffect::None, 0);
  auto e = make(name);
  if (!e) return false;
  e->scene->parent_ = currentScene();
  e->scene->overlay_ = true;
  e->params = options.params;
  Entry* entry = e.get();
  overlay_ = std::move(e);
  ui_.stage.sceneLayer().insert(entry->view);
  if (options.isModal) {
    // The shield sits beneath the overlay's own content and takes every
    // touch that misses it.
    auto& shield = entry->view->add<Rect>(ui_.stage.contentWidth(), ui_.stage.contentHeight(),
                                          Color::transparent());
    shield.name = "overlayShield";
    shield.anchorX = shield.anchorY = 0;
    shield.hitTestable = true;
    shield.modal = true;
    shield.setTouchHandler([](const TouchEvent&) { return true; });
  }
  entry->scene->create(*entry->view, options.params);
  if (overlay_.get() != entry) return true;
  entry->scene->markShown();
  entry->scene->show(ScenePhase::Will, options.params);
  if (overlay_.get() != entry) return true;
  auto did = [this, entry] {
    if (overlay_.get() == entry) entry->scene->show(ScenePhase::Did, entry->params);
  };
  if (options.effect == SceneEffect::None || options.time <= 0) {
    did();
    return true;
  }
  entry->view->alpha = 0;
  ui_.transitions.to(*entry->view, TweenTo{{}, {}, {}, {}, 1.0f},
                     TweenOptions{options.time, 0, Easing::Linear, lifetime_.guard(std::function(did))});
  return true;
}

void SceneManager::hideOverlay(SceneEffect effect, platform::Millis time) {
  if (!overlay_) return;
  Entry* entry = overlay_.get();
  closingOverlays_.push_back(std::move(overlay_));
  ui_.transitions.cancelAll(*entry->view);
  // A closing overlay no longer takes touches; the scene beneath is usable
  // as soon as the fade starts.
  if (Node* shield = entry->view->findByName("overlayShield")) shield->removeSelf();
  entry->scene->markHidden();
  entry->scene->hide(ScenePhase::Will);
  if (effect == SceneEffect::None || time <= 0) {
    finishOverlayHide(entry);
    return;
  }
  ui_.transitions.to(*entry->view, TweenTo{{}, {}, {}, {}, 0.0f},
                     TweenOptions{time, 0, Easing::Linear,
                                  lifetime_.guard([this, entry] { finishOverlayHide(entry); })});
}

void SceneManager::finishOverlayHide(Entry* entry) {
  auto it = std::find_if(closingOverlays_.begin(), closingOverlays_.end(),
                         [entry](const auto& e) { return e.get() == entry; });
  if (it == closingOverlays_.end()) return;
  std::unique_ptr<Entry> e = std::move(*it);
  closingOverlays_.erase(it);
  e->scene->hide(ScenePhase::Did);
  destroyEntry(std::move(e));
}

}  // namespace mg::ui
