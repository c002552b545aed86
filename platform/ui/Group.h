#pragma once
// A container without drawing of its own; children are placed relative to it.
#include "platform/ui/Node.h"

namespace mg::ui {

class Group : public Node {
 public:
  Group() : Node(NodeKind::Group) { anchorX = anchorY = 0; }
  explicit Group(std::string nodeName) : Group() { name = std::move(nodeName); }
};

}  // namespace mg::ui
