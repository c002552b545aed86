#pragma once
// The root of the display tree and the dispatcher of touches and typed text.
//
// The root holds three layers, bottom to top: scenes (run by the scene
// manager, overlays included), top (pieces the app keeps above every screen,
// such as the consent screen or advert stand-ins) and alerts.
//
// Touch rules:
// - A Began event goes to the nodes under the finger, top-most first; a
//   group counts as under the finger when one of its descendants is, and is
//   asked after all of them. The first handler that returns true ends it.
// - A modal node ends the search wherever the finger is: nothing beneath it
//   receives the touch.
// - setFocus(node, id) sends the rest of that touch (Moved, Ended,
//   Cancelled) to that node alone, wherever the finger goes; the focus ends
//   with the touch. Without a focus, later phases are hit-tested like Began.
// - Interceptors of a target's ancestors see each event first (Touch.h).
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "platform/ui/Group.h"
#include "platform/ui/Touch.h"

namespace mg::ui {

class TextField;

class Stage {
 public:
  Stage(float contentWidth, float contentHeight);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  float contentWidth() const { return width_; }
  float contentHeight() const { return height_; }
  void setContentSize(float width, float height);

  Group& root() { return *root_; }
  Group& sceneLayer() { return *scenes_; }
  Group& topLayer() { return *top_; }
  Group& alertLayer() { return *alerts_; }

  // --- touch ----------------------------------------------------------------
  // Delivers one event; returns true when some node handled it.
  bool dispatch(TouchEvent event);
  // Holds the rest of touch `id` on node; nullptr releases it.
  void setFocus(Node* node, int id = 0);
  Node* focus(int id = 0) const;
  // The nodes a touch at p would be offered to, in order (for tests and debugging).
  std::vector<Node*> hitCandidates(Point p);

  // --- keyboard -------------------------------------------------------------
  // The field that receives typed text; the front end shows its on-screen
  // keyboard or starts text input while there is one. Setting another field
  // (or nullptr) ends the editing of the previous one.
  void setKeyboardFocus(TextField* field);
  TextField* keyboardFocus() const;
  // Typed text (UTF-8) and editing keys, delivered to the focused field.
  void textInput(std::string_view utf8);
  void editKey(EditKey key);

  // Runs once per dispatched event before delivery: lets the front end or a
  // test observe touches. Optional.
  std::function<void(const TouchEvent&)> onTouch;

 private:
  bool deliver(Node& node, TouchEvent event);
  bool deliverBegan(TouchEvent event);
  bool hitSearch(Node& node, Point p, const TouchEvent& event, bool& hit, bool& stop,
                 std::vector<Node*>* collect);

  float width_, height_;
  std::shared_ptr<Group> root_;
  Group* scenes_;
  Group* top_;
  Group* alerts_;
  std::map<int, std::weak_ptr<Node>> focus_;
  std::weak_ptr<Node> keyboard_;
};

}  // namespace mg::ui
