#pragma once
// Named scenes: switching with a zoom, discarding hidden scenes, and one
// modal overlay at a time with a fade.
//
// Switching is safe from inside the outgoing scene's own handlers: scenes
// are freed only after the current event has finished (on the next turn of
// the loop), and touches are blocked while a transition runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Loop.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneParams.h"

namespace mg::ui {

struct Ui;
class Rect;

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

enum class SceneEffect { None, Zoom, Fade };

struct GotoOptions {
  SceneEffect effect = SceneEffect::Zoom;
  platform::Millis time = 250;
  SceneParams params;
};

struct OverlayOptions {
  bool isModal = true;  // touches do not reach the scene beneath
  SceneEffect effect = SceneEffect::Fade;
  platform::Millis time = 250;
  SceneParams params;
};

class SceneManager {
 public:
  explicit SceneManager(Ui& ui);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void registerScene(std::string name, SceneFactory factory);
  bool isRegistered(const std::string& name) const;

  // Shows the named scene (created when it does not exist). Going to the
  // scene on show does nothing; an unknown name returns false and changes nothing.
  bool gotoScene(const std::string& name, GotoOptions options = {});
  // Destroys every scene that is not on show (an open overlay's parent stays).
  void removeHidden();
  // Destroys every scene and overlay, the one on show included, and forgets
  // every factory: for the owner of what the factories refer to, before it
  // goes. Must not be called from a scene's own handler.
  void clear();

  std::string getCurrentSceneName() const;  // empty before the first switch
  Scene* currentScene() const;
  Scene* scene(const std::string& name) const;  // an existing scene, or nullptr
  std::vector<std::string> existingScenes() const;
  bool transitioning() const { return transitioning_; }

  // Shows a scene as an overlay above the current one (an open overlay is
  // hidden first). Its create and show hooks get options.params.
  bool showOverlay(const std::string& name, OverlayOptions options = {});
  // Hides and destroys the overlay, fading out over `time` ms.
  void hideOverlay(SceneEffect effect = SceneEffect::Fade, platform::Millis time = 250);
  Scene* overlay() const;
  std::string getOverlayName() const;

 private:
  struct Entry;
  Entry* find(const std::string& name) const;
  std::unique_ptr<Entry> make(const std::string& name);
  void destroyEntry(std::unique_ptr<Entry> entry);
  void finishSwitch(std::uint64_t serial);
  void finishOverlayHide(Entry* entry);
  void setBlocked(bool blocked);
  void resetView(Group& view);

  Ui& ui_;
  std::map<std::string, SceneFactory> factories_;
  std::vector<std::unique_ptr<Entry>> scenes_;
  Entry* current_ = nullptr;
  Entry* outgoing_ = nullptr;
  std::unique_ptr<Entry> overlay_;
  std::shared_ptr<Rect> blocker_;   // swallows touches during a switch
  bool transitioning_ = false;
  std::uint64_t switchSerial_ = 0;
  std::vector<std::unique_ptr<Entry>> closingOverlays_;
  // Destroyed scenes wait here until the event that destroyed them is over.
  std::vector<std::unique_ptr<Entry>> graveyard_;
  platform::Lifetime lifetime_;
};

}  // namespace mg::ui
