#pragma once
// A screen run by the scene manager: a group of its own and four hooks.
//
// Hook order for a switch from A to B: B.create (only when B is new),
// A.hide(Will), B.show(Will), then when the transition ends A.hide(Did),
// B.show(Did). Discarding a hidden scene calls destroy() and frees its view.
//
// Timers started through after()/every() and callbacks wrapped by guard()
// do nothing once the scene is destroyed, so a download that ends after the
// user left a screen cannot touch the freed screen. Callbacks wrapped by
// guardWhileShown() do nothing from the hide(Will) that follows their making:
// for work whose point is gone once the user has left the screen. That span
// opens when the scene is made (so what create() starts counts towards the
// first show) and again at every later show(Will).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/ui/Group.h"
#include "platform/ui/SceneParams.h"

namespace mg::ui {

struct Ui;
class SceneManager;

enum class ScenePhase { Will, Did };

class Scene {
 public:
  Scene();
  virtual ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  virtual void create(Group& view, const SceneParams& params) { (void)view, (void)params; }
  virtual void show(ScenePhase phase, const SceneParams& params) { (void)phase, (void)params; }
  virtual void hide(ScenePhase phase) { (void)phase; }
  virtual void destroy() {}

  const std::string& sceneName() const { return name_; }
  Group& view() { return *view_; }
  // The scene beneath, for an overlay; nullptr for a scene.
  Scene* parent() const { return parent_; }
  bool isOverlay() const { return overlay_; }
  bool destroyed() const { return lifetime_.ended(); }
  // From creation or show(Will) to hide(Will).
  bool shown() const { return !shown_.ended(); }
  Ui& ui() const { return *ui_; }

  // One-shot and repeating timers cancelled with the scene.
  platform::TimerId after(platform::Millis delay, std::function<void()> fn);
  platform::TimerId every(platform::Millis period, std::function<void()> fn);
  void cancelTimer(platform::TimerId id);

  // Wraps a callback so it does nothing once this scene is destroyed. Takes
  // any callable with one call signature, which it keeps:
  //   guard([this](int button) { ... }) is a std::function<void(int)>.
  template <class F>
  auto guard(F fn) {
    return lifetime_.guard(std::move(fn));
  }
  // The same, for as long as the scene stays on show; made while it is
  // hidden, it never runs.
  template <class F>
  auto guardWhileShown(F fn) {
    return shown_.guard(std::move(fn));
  }

 private:
  friend class SceneManager;
  void attach(Ui& ui, std::string name, std::shared_ptr<Group> view);
  void markShown() {
    if (shown_.ended()) shown_.renew();
  }
  void markHidden() { shown_.end(); }
  void markDestroyed();

  Ui* ui_ = nullptr;
  std::string name_;
  std::shared_ptr<Group> view_;
  Scene* parent_ = nullptr;
  bool overlay_ = false;
  platform::Lifetime lifetime_;
  platform::Lifetime shown_;
  std::vector<platform::TimerId> timers_;
};

}  // namespace mg::ui
