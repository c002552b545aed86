#include "platform/ui/BackKeyTarget.h"

#include <functional>

#include "platform/ui/Find.h"
#include "platform/ui/Stage.h"

namespace mg::ui {

bool pressBackOnPiece(Stage& stage) {
  Group& scenes = stage.sceneLayer();
  const auto pieces = findAllVisible(stage, [&scenes](const Node& node) {
    return static_cast<bool>(node.onBackKey) && scenes.contains(&node);
  });
  if (pieces.empty()) return false;
  // A copy: closing the piece may free the node that holds the action.
  const std::function<void()> close = pieces.front()->onBackKey;
  close();
  return true;
}

}  // namespace mg::ui
