#include "platform/ui/Node.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace mg::ui {

Node::Node(NodeKind kind) : kind_(kind) {}

Node::~Node() {
  for (auto& child : children_) child->parent_ = nullptr;
}

void Node::setSize(float width, float height) {
  width_ = std::max(0.0f, width);
  height_ = std::max(0.0f, height);
}

Box Node::localBox() const {
  if (kind_ == NodeKind::Group) return {};
  float w = width(), h = height();
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Affine Node::worldTransform() const {
  Affine t = localTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform().compose(t);
  return t;
}

namespace {

void unionBox(Box& acc, bool& any, const Box& b) {
  if (b.empty()) return;
  if (!any) {
    acc = b;
    any = true;
    return;
  }
  acc = {std::min(acc.left, b.left), std::min(acc.top, b.top), std::max(acc.right, b.right),
         std::max(acc.bottom, b.bottom)};
}

void collectBounds(const Node& node, const Affine& toWorld, Box& acc, bool& any) {
  if (!node.visible) return;
  if (node.kind() != NodeKind::Group) unionBox(acc, any, toWorld.apply(node.localBox()));
  // A clip container's children never show outside it, so its own box is enough.
  if (node.kind() == NodeKind::Clip) return;
  for (const auto& child : node.children())
    collectBounds(*child, toWorld.compose(child->localTransform()), acc, any);
}

}  // namespace

Box Node::worldBounds() const {
  Box acc;
  bool any = false;
  Affine t = worldTransform();
  if (kind_ != NodeKind::Group) return t.apply(localBox());
  for (const auto& child : children_)
    collectBounds(*child, t.compose(child->localTransform()), acc, any);
  return any ? acc : Box{};
}

float Node::worldAlpha() const {
  float a = alpha;
  for (const Node* p = parent_; p; p = p->parent_) a *= p->alpha;
  return a;
}

bool Node::effectivelyVisible() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible || n->alpha <= 0) return false;
  return true;
}

void Node::insert(std::shared_ptr<Node> child) {
  insert(std::move(child), static_cast<std::size_t>(-1));
}

void Node::insert(std::shared_ptr<Node> child, std::size_t index) {
  if (!child || child.get() == this || child->contains(this)) return;
  if (child->parent_) child->removeSelf();
  index = std::min(index, children_.size());
  child->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Node::removeSelf() {
  Node* p = parent_;
  if (!p) return;
  auto it = std::find_if(p->children_.begin(), p->children_.end(),
                         [this](const auto& c) { return c.get() == this; });
  if (it == p->children_.end()) return;
  // Keep this node alive until the end of the call even if the parent held
  // the only reference.
  std::shared_ptr<Node> keep = std::move(*it);
  p->children_.erase(it);
  parent_ = nullptr;
}

void Node::removeAllChildren() {
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) c->parent_ = nullptr;
}

void Node::toFront() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
  if (it != sib.end()) std::rotate(it, it + 1, sib.end());
}

void Node::toBack() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
  if (it != sib.end()) std::rotate(sib.begin(), it, it + 1);
}

bool Node::contains(const Node* node) const {
  for (const Node* n = node; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

namespace {

// Top-most first: later children are drawn above earlier ones, and a node's
// children above the node itself.
void collect(Node& node, const std::function<bool(const Node&)>& pred, std::vector<Node*>& out,
             bool firstOnly) {
  const auto& kids = node.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    collect(**it, pred, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
  if (pred(node)) out.push_back(&node);
}

Node* first(Node& node, const std::function<bool(const Node&)>& pred) {
  std::vector<Node*> out;
  collect(node, pred, out, true);
  return out.empty() ? nullptr : out.front();
}

bool hasImage(const Node& n, std::string_view image) {
  if (n.kind() == NodeKind::Image) return static_cast<const Image&>(n).resource() == image;
  if (n.kind() == NodeKind::Rect) {
    const auto& fill = static_cast<const Rect&>(n).imageFill;
    return fill && *fill == image;
  }
  return false;
}

bool hasText(const Node& n, std::string_view text) {
  return n.kind() == NodeKind::Text && static_cast<const Text&>(n).text() == text;
}

}  // namespace

std::vector<Node*> Node::findAll(const std::function<bool(const Node&)>& pred) {
  std::vector<Node*> out;
  collect(*this, pred, out, false);
  return out;
}

Node* Node::findByName(std::string_view n) {
  return first(*this, [n](const Node& x) { return x.name == n; });
}
std::vector<Node*> Node::findAllByName(std::string_view n) {
  return findAll([n](const Node& x) { return x.name == n; });
}
Node* Node::findText(std::string_view t) {
  return first(*this, [t](const Node& x) { return hasText(x, t); });
}
std::vector<Node*> Node::findAllText(std::string_view t) {
  return findAll([t](const Node& x) { return hasText(x, t); });
}
Node* Node::findImage(std::string_view i) {
  return first(*this, [i](const Node& x) { return hasImage(x, i); });
}
std::vector<Node*> Node::findAllImages(std::string_view i) {
  return findAll([i](const Node& x) { return hasImage(x, i); });
}

}  // namespace mg::ui
