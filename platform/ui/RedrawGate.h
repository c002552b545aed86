#pragma once
// Tells a front end whether the display tree shows anything new since the
// frame it drew last, so that an idle app draws nothing and can sleep until
// the next event or timer.
//
// The tree's public fields change without notice (a handler sets x, a
// transition sets alpha), so the gate compares a fingerprint of everything a
// renderer draws: for each shown node its kind, geometry, alpha and look (a
// text's lines and style, an image's resource, a rectangle's fills and
// outline). Hidden subtrees do not count, as they are not drawn.
#include <cstdint>

namespace mg::ui {

class Node;

// The fingerprint of what drawing `root` would show.
std::uint64_t drawnLook(const Node& root);

class RedrawGate {
 public:
  // True when the tree looks different from the frame last recorded by
  // drawn(), or after invalidate(); always true before the first frame.
  bool needsFrame(const Node& root);
  // Records that the tree was drawn as needsFrame() last saw it.
  void drawn();
  // Forces the next frame: the window lost its pixels or changed its size.
  void invalidate() { valid_ = false; }

 private:
  bool valid_ = false;
  std::uint64_t last_ = 0;
  std::uint64_t seen_ = 0;
};

}  // namespace mg::ui
