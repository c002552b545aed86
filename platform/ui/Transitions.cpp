#include "platform/ui/Transitions.h"

#include <algorithm>

#include "platform/ui/Node.h"

namespace mg::ui {

struct Transitions::Active {
  TransitionId id = 0;
  std::weak_ptr<Node> node;
  const Node* rawNode = nullptr;  // identity only, for cancelAll
  TweenTo target;
  TweenTo from;
  TweenOptions options;
  platform::Millis start = 0;  // when the delay ends
  bool started = false;
  platform::TimerId endTimer = 0;
};

Transitions::Transitions(platform::Loop& loop, platform::Millis framePeriod)
    : loop_(loop), framePeriod_(std::max<platform::Millis>(1, framePeriod)) {}

Transitions::~Transitions() {
  if (frameTimer_) loop_.cancel(frameTimer_);
  for (auto& a : active_)
    if (a->endTimer) loop_.cancel(a->endTimer);
}

TransitionId Transitions::to(Node& node, TweenTo target, TweenOptions options) {
  auto a = std::make_unique<Active>();
  a->id = nextId_++;
  a->node = node.weak();
  a->rawNode = &node;
  a->target = target;
  a->options = std::move(options);
  a->options.time = std::max<platform::Millis>(0, a->options.time);
  a->options.delay = std::max<platform::Millis>(0, a->options.delay);
  a->start = loop_.now() + a->options.delay;
  TransitionId id = a->id;
  // The exact end gets its own timer, so the end values land at the moment
  // the transition is due and not at the next frame.
  a->endTimer = loop_.after(a->options.delay + a->options.time, [this, id] { finish(id); });
  active_.push_back(std::move(a));
  ensureTicking();
  return id;
}

void Transitions::ensureTicking() {
  if (frameTimer_ || active_.empty()) return;
  frameTimer_ = loop_.every(framePeriod_, [this] { tick(); });
}

namespace {

float lerp(float a, float b, float p) { return a + (b - a) * p; }

void capture(const Node& n, const TweenTo& target, TweenTo& from) {
  if (target.x) from.x = n.x;
  if (target.y) from.y = n.y;
  if (target.xScale) from.xScale = n.xScale;
  if (target.yScale) from.yScale = n.yScale;
  if (target.alpha) from.alpha = n.alpha;
}

}  // namespace

void Transitions::apply(Active& a, float progress) {
  auto node = a.node.lock();
  if (!node) return;
  if (!a.started) {
    capture(*node, a.target, a.from);
    a.started = true;
  }
  float e = ease(a.options.easing, progress);
  if (a.target.x) node->x = lerp(*a.from.x, *a.target.x, e);
  if (a.target.y) node->y = lerp(*a.from.y, *a.target.y, e);
  if (a.target.xScale) node->xScale = lerp(*a.from.xScale, *a.target.xScale, e);
  if (a.target.yScale) node->yScale = lerp(*a.from.yScale, *a.target.yScale, e);
  if (a.target.alpha) node->alpha = std::clamp(lerp(*a.from.alpha, *a.target.alpha, e), 0.0f, 1.0f);
}

void Transitions::tick() {
  platform::Millis now = loop_.now();
  // Handlers may start or cancel transitions; work on ids, not iterators.
  std::vector<TransitionId> ids;
  for (auto& a : active_) ids.push_back(a->id);
  for (TransitionId id : ids) {
    auto it = std::find_if(active_.begin(), active_.end(), [id](auto& a) { return a->id == id; });
    if (it == active_.end()) continue;
    Active& a = **it;
    if (a.node.expired()) {
      loop_.cancel(a.endTimer);
      active_.erase(it);
      continue;
    }
    if (now < a.start) continue;
    float p = a.options.time > 0 ? static_cast<float>(now - a.start) / a.options.time : 1.0f;
    if (p < 1) apply(a, p);
  }
  if (active_.empty() && frameTimer_) {
    loop_.cancel(frameTimer_);
    frameTimer_ = 0;
  }
}

void Transitions::finish(TransitionId id) {
  auto it = std::find_if(active_.begin(), active_.end(), [id](auto& a) { return a->id == id; });
  if (it == active_.end()) return;
  std::unique_ptr<Active> a = std::move(*it);
  active_.erase(it);
  bool alive = !a->node.expired();
  if (alive) apply(*a, 1.0f);
  if (active_.empty() && frameTimer_) {
    loop_.cancel(frameTimer_);
    frameTimer_ = 0;
  }
  if (alive && a->options.onComplete) a->options.onComplete();
}

void Transitions::cancel(TransitionId id) {
  auto it = std::find_if(active_.begin(), active_.end(), [id](auto& a) { return a->id == id; });
  if (it == active_.end()) return;
  loop_.cancel((*it)->endTimer);
  active_.erase(it);
}

void Transitions::cancelAll(const Node& node) {
  for (auto it = active_.begin(); it != active_.end();) {
    if ((*it)->rawNode == &node) {
      loop_.cancel((*it)->endTimer);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Transitions::running(TransitionId id) const {
  return std::any_of(active_.begin(), active_.end(), [id](auto& a) { return a->id == id; });
}

}  // namespace mg::ui
