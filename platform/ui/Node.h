#pragma once
// The base of every display object: position, anchor, size, scale, alpha,
// visibility, a name, children in z-order and a touch handler.
//
// Coordinates. A node stands at (x, y) in its parent's coordinates. Its own
// content box (for images, texts, rectangles, clip containers) spans
//   [-anchorX * width, (1 - anchorX) * width] x [-anchorY * height, (1 - anchorY) * height]
// around that point, scaled by xScale/yScale. Its children live in the same
// local space: a child at (0, 0) sits on the parent's anchor point. Groups
// have no content box of their own (width and height 0), so a group's
// children are simply offset by the group's position.
//
// Ownership. A parent owns its children through shared pointers; the stage
// keeps a node alive while one of its handlers runs, so a handler may remove
// its own node (removeSelf) or even the whole screen safely.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace mg::ui {

// What the renderer has to draw for a node; widgets are groups of these.
enum class NodeKind { Group, Image, Text, Rect, Clip };

class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(NodeKind kind);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeKind kind() const { return kind_; }

  // --- identity -----------------------------------------------------------
  // Free text; tests and screens find nodes by it (cell ids like "011", a tab's id).
  std::string name;

  // --- geometry and look ----------------------------------------------------
  float x = 0, y = 0;
  float anchorX = 0.5f, anchorY = 0.5f;  // Group ignores them
  float xScale = 1, yScale = 1;
  float alpha = 1;       // multiplies down the tree
  bool visible = true;   // an invisible node and its subtree are neither drawn nor touched

  virtual float width() const { return width_; }
  virtual float height() const { return height_; }
  // Texts compute their size from their lines; setting it there does nothing.
  virtual void setSize(float width, float height);

  // The content box in local coordinates (empty for a group).
  Box localBox() const;
  // Local transform: from this node's space to its parent's.
  Affine localTransform() const { return {xScale, yScale, x, y}; }
  // From this node's space to the stage's content coordinates.
  Affine worldTransform() const;
  // The content box in stage coordinates (for a group: the union of its
  // visible descendants' boxes; empty when it has none).
  Box worldBounds() const;
  // Alpha times every ancestor's alpha.
  float worldAlpha() const;
  // Visible itself and every ancestor visible, with a non-zero world alpha.
  bool effectivelyVisible() const;

  // --- tree -----------------------------------------------------------------
  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }

  // Creates a child on top of the others (last drawn, first touched).
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto child = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *child;
    insert(std::move(child));
    return ref;
  }
  // Puts an existing node on top (moving it from its former parent), or at
  // index (0 = bottom) when given.
  void insert(std::shared_ptr<Node> child);
  void insert(std::shared_ptr<Node> child, std::size_t index);
  // Detaches the node from its parent; it is freed once nothing holds it.
  void removeSelf();
  void removeAllChildren();
  void toFront();  // top of its siblings
  void toBack();   // bottom of its siblings
  std::shared_ptr<Node> shared() { return shared_from_this(); }
  std::weak_ptr<Node> weak() { return weak_from_this(); }
  // True when node is this or one of its descendants.
  bool contains(const Node* node) const;

  // --- finding (depth first, top-most first) --------------------------------
  Node* findByName(std::string_view name);
  std::vector<Node*> findAllByName(std::string_view name);
  // Text nodes whose text is exactly text.
  Node* findText(std::string_view text);
  std::vector<Node*> findAllText(std::string_view text);
  // Image nodes with this resource name, and rectangles filled with it.
  Node* findImage(std::string_view imageName);
  std::vector<Node*> findAllImages(std::string_view imageName);
  // Every node of the subtree (this included) for which pred is true, top-most first.
  std::vector<Node*> findAll(const std::function<bool(const Node&)>& pred);

  // --- touch ----------------------------------------------------------------
  void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }
  const TouchHandler& touchHandler() const { return touchHandler_; }
  void setTouchInterceptor(TouchInterceptor interceptor) { interceptor_ = std::move(interceptor); }
  const TouchInterceptor& touchInterceptor() const { return interceptor_; }
  // With alpha 0 a node is not hit unless this is set (a transparent touch pad).
  bool hitTestable = false;
  // A modal node swallows every touch that reaches it in the top-down search,
  // whether or not the touch falls on it: nothing beneath it is touched.
  bool modal = false;
  // A node with this off is never hit itself (its children still are).
  bool touchEnabled = true;

  // --- the phone's back key -------------------------------------------------
  // Set on a piece over a screen that the back key closes (a sheet): the key
  // runs the top-most one on show before it leaves the screen (BackKeyTarget.h).
  std::function<void()> onBackKey;

 protected:
  float width_ = 0, height_ = 0;

 private:
  NodeKind kind_;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  TouchHandler touchHandler_;
  TouchInterceptor interceptor_;
};

}  // namespace mg::ui
