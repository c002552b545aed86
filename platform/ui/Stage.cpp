#include "platform/ui/Stage.h"

#include "platform/ui/TextField.h"

namespace mg::ui {

Stage::Stage(float contentWidth, float contentHeight)
    : width_(contentWidth), height_(contentHeight), root_(std::make_shared<Group>("stage")) {
  scenes_ = &root_->add<Group>("sceneLayer");
  top_ = &root_->add<Group>("topLayer");
  alerts_ = &root_->add<Group>("alertLayer");
}

Stage::~Stage() = default;

void Stage::setContentSize(float width, float height) {
  width_ = width;
  height_ = height;
}

void Stage::setFocus(Node* node, int id) {
  if (!node) {
    focus_.erase(id);
    return;
  }
  focus_[id] = node->weak();
}

Node* Stage::focus(int id) const {
  auto it = focus_.find(id);
  if (it == focus_.end()) return nullptr;
  auto n = it->second.lock();
  return n.get();  // kept alive by the tree; a removed node is still returned until the touch ends
}

namespace {

bool isTerminal(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

// A node's own content is under the point (groups have none).
bool ownHit(const Node& node, Point local) {
  if (node.kind() == NodeKind::Group || !node.touchEnabled) return false;
  if (node.alpha <= 0 && !node.hitTestable) return false;
  return node.localBox().contains(local);
}

}  // namespace

// Walks the subtree top-most first. `hit` reports whether anything in the
// subtree lay under the point; `stop` ends the whole search (handled, or a
// modal node reached).
bool Stage::hitSearch(Node& node, Point p, const TouchEvent& event, bool& hit, bool& stop,
                      std::vector<Node*>* collect) {
  hit = false;
  if (!node.visible) return false;
  Affine t = node.worldTransform();
  if (!t.invertible()) return false;
  Point local = t.inverse().apply(p);
  bool insideClip = node.kind() != NodeKind::Clip || node.localBox().contains(local);

  if (insideClip) {
    // Copy: handlers may reorder or remove children while we walk.
    std::vector<std::shared_ptr<Node>> kids = node.children();
    for (auto it = kids.rbegin(); it != kids.rend() && !stop; ++it) {
      if ((*it)->parent() != &node) continue;
      bool childHit = false;
      hitSearch(**it, p, event, childHit, stop, collect);
      hit = hit || childHit;
    }
    if (stop) return true;
  }
  hit = hit || (insideClip && ownHit(node, local));
  if (hit && node.touchHandler()) {
    if (collect) {
      collect->push_back(&node);
    } else if (deliver(node, event)) {
      stop = true;
      return true;
    }
  }
  if (node.modal) {
    if (collect && !node.touchHandler()) collect->push_back(&node);
    stop = true;
    return true;
  }
  return false;
}

std::vector<Node*> Stage::hitCandidates(Point p) {
  std::vector<Node*> out;
  bool hit = false, stop = false;
  hitSearch(*root_, p, TouchEvent{}, hit, stop, &out);
  return out;
}

bool Stage::deliverBegan(TouchEvent event) {
  bool hit = false, stop = false;
  return hitSearch(*root_, Point{event.x, event.y}, event, hit, stop, nullptr);
}

// Offers the event to the interceptors of the node's ancestors (nearest
// last, outermost first, so an outer scroll view can claim before an inner
// one), then to the node.
bool Stage::deliver(Node& node, TouchEvent event) {
  std::shared_ptr<Node> keep = node.shared();
  std::vector<std::shared_ptr<Node>> ancestors;
  for (Node* a = node.parent(); a; a = a->parent()) ancestors.push_back(a->shared());
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
    Node& a = **it;
    if (!a.touchInterceptor() || !a.touchHandler()) continue;
    TouchInterceptor intercept = a.touchInterceptor();
    TouchEvent e = event;
    e.target = &a;
    if (!intercept(e)) continue;
    // The node loses the touch; the interceptor owns the rest of it.
    TouchEvent lost = event;
    lost.phase = TouchPhase::Cancelled;
    lost.target = &node;
    setFocus(&a, event.id);
    if (TouchHandler h = node.touchHandler()) h(lost);
    TouchHandler ah = a.touchHandler();
    ah(e);
    return true;
  }
  TouchHandler h = node.touchHandler();  // copied: the handler may replace itself
  if (!h) return false;
  event.target = &node;
  return h(event);
}

bool Stage::dispatch(TouchEvent event) {
  if (event.phase == TouchPhase::Began) {
    event.xStart = event.x;
    event.yStart = event.y;
    focus_.erase(event.id);
  }
  if (onTouch) onTouch(event);
  // A tap outside the field that is being edited ends the editing, as a
  // phone keyboard closes when the user touches elsewhere.
  if (event.phase == TouchPhase::Began) {
    if (auto field = keyboard_.lock()) {
      Box b = field->worldBounds();
      if (!b.contains(Point{event.x, event.y})) setKeyboardFocus(nullptr);
    }
  }
  bool handled = false;
  auto it = focus_.find(event.id);
  std::shared_ptr<Node> focused = it == focus_.end() ? nullptr : it->second.lock();
  if (focused) {
    handled = deliver(*focused, event);
  } else {
    handled = deliverBegan(event);
  }
  if (isTerminal(event.phase)) focus_.erase(event.id);
  return handled;
}

void Stage::setKeyboardFocus(TextField* field) {
  std::shared_ptr<Node> old = keyboard_.lock();
  if (old.get() == field) return;
  keyboard_ = field ? field->weak() : std::weak_ptr<Node>{};
  if (old) static_cast<TextField&>(*old).focusChanged(false);
  if (field) field->focusChanged(true);
}

TextField* Stage::keyboardFocus() const {
  auto n = keyboard_.lock();
  // A field removed from the display no longer takes typing.
  if (!n || !root_->contains(n.get())) return nullptr;
  return static_cast<TextField*>(n.get());
}

void Stage::textInput(std::string_view utf8) {
  if (TextField* f = keyboardFocus()) f->typed(utf8);
}

void Stage::editKey(EditKey key) {
  if (TextField* f = keyboardFocus()) f->key(key);
}

}  // namespace mg::ui
