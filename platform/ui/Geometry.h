#pragma once
// Points, sizes, boxes and the scale-and-translate transform of the display tree.
#include <algorithm>

namespace mg::ui {

struct Point {
  float x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  float width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// An axis-aligned box: left/top inclusive, right/bottom exclusive for hit tests.
struct Box {
  float left = 0, top = 0, right = 0, bottom = 0;

  float width() const { return right - left; }
  float height() const { return bottom - top; }
  Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Box intersect(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  friend bool operator==(const Box&, const Box&) = default;
};

// The display tree has no rotation, so a node's transform is a scale followed
// by a translation: p' = (sx * p.x + tx, sy * p.y + ty).
struct Affine {
  float sx = 1, sy = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {sx * p.x + tx, sy * p.y + ty}; }
  // this ∘ inner: apply inner first, then this.
  Affine compose(const Affine& inner) const {
    return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
  }
  // Not defined for a zero scale; callers check invertible() first.
  bool invertible() const { return sx != 0 && sy != 0; }
  Affine inverse() const { return {1 / sx, 1 / sy, -tx / sx, -ty / sy}; }
  // The box's image, normalised so that left <= right even for negative scales.
  Box apply(const Box& b) const {
    Point a = apply(Point{b.left, b.top});
    Point c = apply(Point{b.right, b.bottom});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  }
};

}  // namespace mg::ui
