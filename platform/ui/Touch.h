#pragma once
// Touch events as the stage delivers them to nodes.
#include <functional>

namespace mg::ui {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;            // where the finger is, in content units
  float xStart = 0, yStart = 0;  // where this touch began
  int id = 0;                    // tells simultaneous touches apart
  Node* target = nullptr;        // the node whose handler receives the event
};

// Returns true when the node handled the touch: propagation to the nodes
// beneath stops there.
using TouchHandler = std::function<bool(const TouchEvent&)>;

// A node's interceptor sees every event delivered to a node inside its
// subtree before that node does. Returning true takes the touch over: the
// node it was meant for receives Cancelled, the stage's focus moves to the
// intercepting node and its own touch handler receives this event. Scroll
// views use it to take a drag from a button once the finger has moved.
using TouchInterceptor = std::function<bool(const TouchEvent&)>;

// Editing keys for the text field that has the keyboard focus.
enum class EditKey { Backspace, Enter };

}  // namespace mg::ui
