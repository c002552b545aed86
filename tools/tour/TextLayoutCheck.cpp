#include "tools/tour/TextLayoutCheck.h"

#include <algorithm>
#include <sstream>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"

namespace mg::tour {

namespace {

// Less than this much overlap either way is a rounding of glyph advances.
constexpr float kTolerance = 0.5f;
// Two texts side by side on one line need at least this much room between
// them, or they read as one word ("DeportivoFuentelar2").
constexpr float kMinGap = 2.0f;
constexpr float kOpaque = 0.95f;

struct Drawn {
  const ui::Node* node = nullptr;
  std::size_t order = 0;  // paint order
  ui::Box box;            // the world box of its ink (texts) or of itself
  ui::Box clip;           // what its clipping ancestors leave visible
  bool text = false;
  bool opaque = false;
};

bool opaqueFill(const ui::Node& node) {
  if (node.worldAlpha() < kOpaque) return false;
  if (node.kind() == ui::NodeKind::Image) return true;
  if (node.kind() != ui::NodeKind::Rect) return false;
  const auto& rect = static_cast<const ui::Rect&>(node);
  if (rect.imageFill) return true;
  if (rect.gradient) return rect.gradient->top.a >= kOpaque && rect.gradient->bottom.a >= kOpaque;
  return rect.fill.a >= kOpaque;
}

// The box the lines of a text cover, in world coordinates.
ui::Box inkBox(const ui::Text& text) {
  const ui::Box local = text.localBox();
  float left = local.right, right = local.left;
  bool any = false;
  for (std::size_t i = 0; i < text.lines().size(); ++i) {
    const auto& line = text.lines()[i];
    if (line.text.empty()) continue;
    const float start = local.left + text.lineOffset(i);
    left = std::min(left, start);
    right = std::max(right, start + line.width);
    any = true;
  }
  if (!any) return {};
  return text.worldTransform().apply(ui::Box{left, local.top, right, local.bottom});
}

void collect(const ui::Node& node, ui::Box clip, std::vector<Drawn>& out, std::size_t& order) {
  if (!node.visible || node.alpha <= 0) return;
  const bool isText = node.kind() == ui::NodeKind::Text;
  if (node.kind() != ui::NodeKind::Group && node.kind() != ui::NodeKind::Clip) {
    Drawn d;
    d.node = &node;
    d.order = order++;
    d.text = isText;
    d.box = isText ? inkBox(static_cast<const ui::Text&>(node)) : node.worldBounds();
    d.clip = clip;
    d.opaque = !isText && opaqueFill(node);
    if (!d.box.empty()) out.push_back(d);
  }
  if (node.kind() == ui::NodeKind::Clip) clip = clip.intersect(node.worldBounds());
  for (const auto& child : node.children()) collect(*child, clip, out, order);
}

std::string describe(const Drawn& d) {
  std::ostringstream s;
  std::string text = static_cast<const ui::Text*>(d.node)->text();
  for (char& c : text)
    if (c == '\n') c = '|';
  s << "\"" << text << "\" [" << d.box.left << "," << d.box.top << " - " << d.box.right << "," << d.box.bottom
    << "]";
  return s.str();
}

bool covers(const ui::Box& outer, const ui::Box& inner) {
  return outer.left <= inner.left + kTolerance && outer.top <= inner.top + kTolerance &&
         outer.right >= inner.right - kTolerance && outer.bottom >= inner.bottom - kTolerance;
}

}  // namespace

std::vector<TextFault> textLayoutFaults(const ui::Stage& stage) {
  const ui::Box screen{0, 0, stage.contentWidth(), stage.contentHeight()};
  std::vector<Drawn> drawn;
  std::size_t order = 0;
  collect(const_cast<ui::Stage&>(stage).root(), ui::Box{-1e9f, -1e9f, 1e9f, 1e9f}, drawn, order);

  std::vector<const Drawn*> texts;
  std::vector<TextFault> faults;
  for (const Drawn& d : drawn) {
    if (!d.text) continue;
    const ui::Box seen = d.box.intersect(d.clip).intersect(screen);
    if (seen.width() <= kTolerance || seen.height() <= kTolerance) continue;  // scrolled or clipped away
    texts.push_back(&d);
    if (d.box.left < d.clip.left - kTolerance || d.box.right > d.clip.right + kTolerance)
      faults.push_back({describe(d) + " runs out of the side of its clip"});
    const bool clipped = d.clip.top > screen.top || d.clip.bottom < screen.bottom;
    if (d.box.left < screen.left - kTolerance || d.box.right > screen.right + kTolerance ||
        (!clipped && (d.box.top < screen.top - kTolerance || d.box.bottom > screen.bottom + kTolerance)))
      faults.push_back({describe(d) + " runs out of the screen"});
  }

  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Drawn& low = *texts[i];
      const Drawn& high = *texts[j];
      const ui::Box lowSeen = low.box.intersect(low.clip).intersect(screen);
      const ui::Box highSeen = high.box.intersect(high.clip).intersect(screen);
      const float sharedHeight = std::min(lowSeen.bottom, highSeen.bottom) - std::max(lowSeen.top, highSeen.top);
      const float gap = std::max(lowSeen.left, highSeen.left) - std::min(lowSeen.right, highSeen.right);
      if (sharedHeight > std::min(lowSeen.height(), highSeen.height()) / 2 && gap > -kTolerance && gap < kMinGap) {
        // Not seen together when the lower one lies under something opaque drawn between the two.
        const bool underCover = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
          return d.opaque && d.order > low.order && d.order < high.order && covers(d.box.intersect(d.clip), lowSeen);
        });
        if (!underCover) faults.push_back({describe(low) + " and " + describe(high) + " run into each other"});
        continue;
      }
      const ui::Box both = low.box.intersect(low.clip).intersect(high.box.intersect(high.clip)).intersect(screen);
      if (both.width() <= kTolerance || both.height() <= kTolerance) continue;
      // Hidden under something opaque drawn between the two: not seen together.
      const bool hidden = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
        return d.opaque && d.order > low.order && d.order < high.order && covers(d.box.intersect(d.clip), both);
      });
      if (!hidden) faults.push_back({describe(low) + " and " + describe(high) + " overlap"});
    }
  }
  return faults;
}

}  // namespace mg::tour
