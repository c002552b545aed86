#pragma once
// A picture from the app's resources ("g1.png"), drawn stretched to its size.
#include <string>

#include "platform/ui/Node.h"

namespace mg::ui {

class Image : public Node {
 public:
  Image(std::string resource, float width, float height)
      : Node(NodeKind::Image), resource_(std::move(resource)) {
    setSize(width, height);
  }
  const std::string& resource() const { return resource_; }
  void setResource(std::string resource) { resource_ = std::move(resource); }

 private:
  std::string resource_;
};

}  // namespace mg::ui
