#include "platform/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace mg::platform::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

ui::Color lerp(const ui::Color& a, const ui::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The outline of a rounded box, clockwise from the top-left arc. With a zero
// radius every corner collapses to its point, so the count stays the same for
// the inner and outer edge of an outline.
std::vector<SDL_FPoint> outline(const SDL_FRect& b, float r, int segments) {
  std::vector<SDL_FPoint> pts;
  pts.reserve(static_cast<std::size_t>(4 * (segments + 1)));
  const SDL_FPoint centres[4] = {{b.x + r, b.y + r},
                                 {b.x + b.w - r, b.y + r},
                                 {b.x + b.w - r, b.y + b.h - r},
                                 {b.x + r, b.y + b.h - r}};
  for (int corner = 0; corner < 4; ++corner) {
    float start = kPi + corner * kPi / 2;  // 180°, 270°, 0°, 90° in screen coordinates
    for (int i = 0; i <= segments; ++i) {
      float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
      pts.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  return pts;
}

float clampRadius(const SDL_FRect& b, float r) {
  return std::clamp(r, 0.0f, std::min(b.w, b.h) / 2);
}

}  // namespace

SDL_Color toSdlColor(const ui::Color& c, float alpha) {
  return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

int cornerSegments(float radiusPixels) {
  if (radiusPixels <= 0.5f) return 1;
  return std::clamp(static_cast<int>(std::ceil(radiusPixels / 2)), 2, 16);
}

void addRoundedFill(ShapeMesh& mesh, const SDL_FRect& box, float radiusPixels, const ui::Color& top,
                    const ui::Color& bottom, float alpha) {
  if (box.w <= 0 || box.h <= 0) return;
  float r = clampRadius(box, radiusPixels);
  auto vertex = [&](float x, float y) {
    float t = (y - box.y) / box.h;
    SDL_Vertex v;
    v.position = {x, y};
    v.color = toSdlColor(lerp(top, bottom, std::clamp(t, 0.0f, 1.0f)), alpha);
    v.tex_coord = {(x - box.x) / box.w, t};
    return v;
  };
  const int base = static_cast<int>(mesh.vertices.size());
  if (r <= 0.5f) {
    mesh.vertices.push_back(vertex(box.x, box.y));
    mesh.vertices.push_back(vertex(box.x + box.w, box.y));
    mesh.vertices.push_back(vertex(box.x + box.w, box.y + box.h));
    mesh.vertices.push_back(vertex(box.x, box.y + box.h));
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
    return;
  }
  auto pts = outline(box, r, cornerSegments(r));
  mesh.vertices.push_back(vertex(box.x + box.w / 2, box.y + box.h / 2));
  for (const auto& p : pts) mesh.vertices.push_back(vertex(p.x, p.y));
  const int n = static_cast<int>(pts.size());
  for (int i = 0; i < n; ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + 1 + i);
    mesh.indices.push_back(base + 1 + (i + 1) % n);
  }
}

}  // namespace mg::platform::sdl

namespace mg::platform::sdl {

namespace {

// How far a rounded box's edge stands in from its side on the row whose
// middle is at y.
float insetAt(const SDL_FRect& b, float r, float y) {
  if (r <= 0) return 0;
  float dy = 0;
  if (y < b.y + r) dy = b.y + r - y;
  else if (y > b.y + b.h - r) dy = y - (b.y + b.h - r);
  else return 0;
  if (dy >= r) return r;
  return r - std::sqrt(r * r - dy * dy);
}

}  // namespace

std::vector<SDL_FRect> roundedRows(const SDL_FRect& box, float radiusPixels, float strokeWidthPixels,
                                   bool perRow) {
  std::vector<SDL_FRect> out;
  if (box.w <= 0 || box.h <= 0) return out;
  const float r = clampRadius(box, radiusPixels);
  const bool outlineOnly = strokeWidthPixels > 0;
  const float sw = std::min(strokeWidthPixels, std::min(box.w, box.h) / 2);
  const SDL_FRect inner{box.x + sw, box.y + sw, box.w - 2 * sw, box.h - 2 * sw};
  const float ir = std::max(r - sw, 0.0f);
  const float top = box.y, bottom = box.y + box.h;
  std::size_t previousRow = 0, previousCount = 0;  // where the last row's rectangles start
  for (float y = std::floor(top); y < bottom; y += 1) {
    float y0 = std::max(y, top), y1 = std::min(y + 1, bottom);
    if (y1 <= y0) continue;
    float mid = (y0 + y1) / 2;
    float in = insetAt(box, r, mid);
    float spans[4];
    int n = 0;
    float ox0 = box.x + in, ox1 = box.x + box.w - in;
    if (outlineOnly && inner.w > 0 && mid >= inner.y && mid < inner.y + inner.h) {
      float ii = insetAt(inner, ir, mid);
      float ix0 = inner.x + ii, ix1 = inner.x + inner.w - ii;
      spans[n++] = ox0, spans[n++] = ix0, spans[n++] = ix1, spans[n++] = ox1;
    } else {
      spans[n++] = ox0, spans[n++] = ox1;
    }
    std::size_t count = static_cast<std::size_t>(n / 2);
    bool same = !perRow && count == previousCount && count > 0;
    for (std::size_t k = 0; same && k < count; ++k) {
      const SDL_FRect& p = out[previousRow + k];
      same = std::fabs(p.x - spans[2 * k]) < 0.01f && std::fabs(p.x + p.w - spans[2 * k + 1]) < 0.01f &&
             std::fabs(p.y + p.h - y0) < 0.01f;
    }
    if (same) {
      for (std::size_t k = 0; k < count; ++k) out[previousRow + k].h = y1 - out[previousRow + k].y;
      continue;
    }
    previousRow = out.size();
    previousCount = 0;
    for (int k = 0; k < n; k += 2) {
      if (spans[k + 1] > spans[k]) {
        out.push_back(SDL_FRect{spans[k], y0, spans[k + 1] - spans[k], y1 - y0});
        ++previousCount;
      }
    }
  }
  return out;
}

}  // namespace mg::platform::sdl
