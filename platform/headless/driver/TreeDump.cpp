#include "platform/headless/driver/TreeDump.h"

#include <sstream>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace mg::test {

namespace {

const char* kindName(ui::NodeKind k) {
  switch (k) {
    case ui::NodeKind::Group: return "Group";
    case ui::NodeKind::Image: return "Image";
    case ui::NodeKind::Text: return "Text";
    case ui::NodeKind::Rect: return "Rect";
    case ui::NodeKind::Clip: return "Clip";
  }
  return "?";
}

void dump(const ui::Node& n, int depth, std::ostringstream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kindName(n.kind());
  if (!n.name.empty()) out << " '" << n.name << "'";
  if (n.kind() == ui::NodeKind::Text) out << " \"" << static_cast<const ui::Text&>(n).text() << "\"";
  if (n.kind() == ui::NodeKind::Image) out << " [" << static_cast<const ui::Image&>(n).resource() << "]";
  if (n.kind() == ui::NodeKind::Rect) {
    const auto& fill = static_cast<const ui::Rect&>(n).imageFill;
    if (fill) out << " [" << *fill << "]";
  }
  ui::Box b = n.worldBounds();
  out << " @(" << b.left << "," << b.top << " " << b.width() << "x" << b.height() << ")";
  if (!n.visible) out << " hidden";
  if (n.alpha != 1) out << " alpha=" << n.alpha;
  if (n.modal) out << " modal";
  out << "\n";
  for (const auto& c : n.children()) dump(*c, depth + 1, out);
}

}  // namespace

std::string dumpTree(const ui::Node& root) {
  std::ostringstream out;
  dump(root, 0, out);
  return out.str();
}

}  // namespace mg::test
