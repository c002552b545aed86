#include "platform/ui/RedrawGate.h"

#include <cstring>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace mg::ui {

namespace {

// FNV-1a over the bytes of each value, in the order the tree is drawn.
class Fingerprint {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  void number(float v) { bytes(&v, sizeof v); }
  void number(std::uint64_t v) { bytes(&v, sizeof v); }
  void text(const std::string& s) {
    number(static_cast<std::uint64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  void color(const Color& c) {
    number(c.r);
    number(c.g);
    number(c.b);
    number(c.a);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

void addLook(const Node& node, Fingerprint& f) {
  switch (node.kind()) {
    case NodeKind::Group:
    case NodeKind::Clip:
      break;
    case NodeKind::Image:
      f.text(static_cast<const Image&>(node).resource());
      break;
    case NodeKind::Rect: {
      const auto& r = static_cast<const Rect&>(node);
      f.color(r.fill);
      f.number(static_cast<std::uint64_t>(r.gradient.has_value()));
      if (r.gradient) {
        f.color(r.gradient->top);
        f.color(r.gradient->bottom);
      }
      f.text(r.imageFill.value_or(std::string{}));
      f.number(static_cast<std::uint64_t>(r.imageFill.has_value()));
      f.number(r.cornerRadius);
      f.number(r.strokeWidth);
      f.color(r.strokeColor);
      break;
    }
    case NodeKind::Text: {
      const auto& t = static_cast<const Text&>(node);
      const TextStyle& s = t.style();
      f.text(s.font.name);
      f.number(s.font.size);
      f.number(static_cast<std::uint64_t>(s.font.bold));
      f.color(s.color);
      f.number(static_cast<std::uint64_t>(s.align));
      // The lines, not the text: they are what is drawn, wrapping included.
      for (const TextLine& line : t.lines()) {
        f.text(line.text);
        f.number(line.width);
      }
      break;
    }
  }
}

void addNode(const Node& node, Fingerprint& f) {
  // Each node opens and closes its record, so the tree's shape counts too.
  f.number(static_cast<std::uint64_t>(node.kind()) + 1);
  const bool shown = node.visible && node.alpha != 0;
  f.number(static_cast<std::uint64_t>(shown));
  if (shown) {
    f.number(node.x);
    f.number(node.y);
    f.number(node.anchorX);
    f.number(node.anchorY);
    f.number(node.xScale);
    f.number(node.yScale);
    f.number(node.alpha);
    f.number(node.width());
    f.number(node.height());
    addLook(node, f);
    for (const auto& child : node.children()) {
      if (child) addNode(*child, f);
    }
  }
  f.number(std::uint64_t{0});
}

}  // namespace

std::uint64_t drawnLook(const Node& root) {
  Fingerprint f;
  addNode(root, f);
  return f.value();
}

bool RedrawGate::needsFrame(const Node& root) {
  seen_ = drawnLook(root);
  return !valid_ || seen_ != last_;
}

void RedrawGate::drawn() {
  last_ = seen_;
  valid_ = true;
}

}  // namespace mg::ui
