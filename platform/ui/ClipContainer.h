#pragma once
// A container whose children are drawn and touched only inside its own box.
// With the default anchors (0.5, 0.5) a child at (0, 0) sits at its centre;
// set anchorX = anchorY = 0 to place children from its top-left corner.
#include "platform/ui/Node.h"

namespace mg::ui {

class ClipContainer : public Node {
 public:
  ClipContainer(float width, float height) : Node(NodeKind::Clip) { setSize(width, height); }
};

}  // namespace mg::ui
