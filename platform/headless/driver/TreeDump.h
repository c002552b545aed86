#pragma once
// A readable outline of a display tree, one node a line, for failure messages.
#include <string>

#include "platform/ui/Node.h"

namespace mg::test {

std::string dumpTree(const ui::Node& root);

}  // namespace mg::test
