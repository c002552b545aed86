#pragma once
// Timed, eased changes of a node's position, scale and alpha on the loop's clock.
//
// A transition samples the loop clock on a frame timer and sets the node's
// properties; when its time is up the properties take their end values
// exactly and onComplete runs. A node that is freed meanwhile ends its
// transitions silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Loop.h"
#include "platform/ui/Easing.h"

namespace mg::ui {

class Node;

using TransitionId = std::uint64_t;  // 0 is never a valid transition

// The properties to move and their end values; unset ones stay as they are.
struct TweenTo {
  std::optional<float> x, y, xScale, yScale, alpha;
};

struct TweenOptions {
  platform::Millis time = 500;
  platform::Millis delay = 0;
  Easing easing = Easing::Linear;
  std::function<void()> onComplete;  // after the end values are set
};

class Transitions {
 public:
  explicit Transitions(platform::Loop& loop, platform::Millis framePeriod = 16);
  ~Transitions();
  Transitions(const Transitions&) = delete;
  Transitions& operator=(const Transitions&) = delete;

  // Start values are taken when the delay ends, so a delayed transition
  // continues from wherever the node stands then.
  TransitionId to(Node& node, TweenTo target, TweenOptions options = {});
  // Stops a transition where it stands; onComplete does not run.
  void cancel(TransitionId id);
  // Stops every transition of this node.
  void cancelAll(const Node& node);
  bool running(TransitionId id) const;
  std::size_t activeCount() const { return active_.size(); }

 private:
  struct Active;
  void tick();
  void ensureTicking();
  void finish(TransitionId id);
  void apply(Active& a, float progress);

  platform::Loop& loop_;
  platform::Millis framePeriod_;
  platform::TimerId frameTimer_ = 0;
  TransitionId nextId_ = 1;
  std::vector<std::unique_ptr<Active>> active_;
};

}  // namespace mg::ui
