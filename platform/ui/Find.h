#pragma once
// Finding what a user would see: nodes that are drawn and inside the screen.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

namespace mg::ui {

class Stage;

// Effectively visible, with some part of its world box inside the content
// area and inside every clipping ancestor. A group counts by its contents.
bool isOnScreen(const Stage& stage, const Node& node);

// The first on-screen match, top-most first, searching the whole stage.
Node* findVisibleByName(Stage& stage, std::string_view name);
Node* findVisibleText(Stage& stage, std::string_view text);
Node* findVisibleImage(Stage& stage, std::string_view imageName);
std::vector<Node*> findAllVisible(Stage& stage, const std::function<bool(const Node&)>& pred);

// The point a finger aims at to touch a node: the centre of its part that is
// inside the screen and its clipping ancestors. Nothing when it is not on screen.
std::optional<Point> aimPoint(const Stage& stage, const Node& node);

}  // namespace mg::ui
