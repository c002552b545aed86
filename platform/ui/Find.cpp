#include "platform/ui/Find.h"

#include "platform/ui/Stage.h"

namespace mg::ui {

namespace {

// The visible part of a node's box after every clipping ancestor.
Box visibleBox(const Node& node, Box box) {
  for (const Node* p = node.parent(); p; p = p->parent())
    if (p->kind() == NodeKind::Clip) box = box.intersect(p->worldBounds());
  return box;
}

}  // namespace

bool isOnScreen(const Stage& stage, const Node& node) {
  if (!node.effectivelyVisible()) return false;
  Box screen{0, 0, stage.contentWidth(), stage.contentHeight()};
  if (node.kind() == NodeKind::Group) {
    // A group is on screen when one of its contents is.
    for (const auto& child : node.children())
      if (isOnScreen(stage, *child)) return true;
    return false;
  }
  Box b = visibleBox(node, node.worldBounds()).intersect(screen);
  // A text or image of zero size (an empty label) still counts when its
  // point is on screen.
  if (b.empty()) {
    Box w = node.worldBounds();
    if (w.width() == 0 || w.height() == 0) return screen.contains(w.center());
    return false;
  }
  return true;
}

std::vector<Node*> findAllVisible(Stage& stage, const std::function<bool(const Node&)>& pred) {
  return stage.root().findAll([&](const Node& n) { return pred(n) && isOnScreen(stage, n); });
}

namespace {
Node* firstOf(std::vector<Node*> v) { return v.empty() ? nullptr : v.front(); }
}  // namespace

Node* findVisibleByName(Stage& stage, std::string_view name) {
  return firstOf(findAllVisible(stage, [name](const Node& n) { return n.name == name; }));
}

Node* findVisibleText(Stage& stage, std::string_view text) {
  for (Node* n : stage.root().findAllText(text))
    if (isOnScreen(stage, *n)) return n;
  return nullptr;
}

Node* findVisibleImage(Stage& stage, std::string_view imageName) {
  for (Node* n : stage.root().findAllImages(imageName))
    if (isOnScreen(stage, *n)) return n;
  return nullptr;
}

std::optional<Point> aimPoint(const Stage& stage, const Node& node) {
  if (!isOnScreen(stage, node)) return std::nullopt;
  Box b = node.worldBounds();
  for (const Node* p = node.parent(); p; p = p->parent())
    if (p->kind() == NodeKind::Clip) b = b.intersect(p->worldBounds());
  b = b.intersect(Box{0, 0, stage.contentWidth(), stage.contentHeight()});
  if (b.empty()) return node.worldBounds().center();
  return b.center();
}

}  // namespace mg::ui
