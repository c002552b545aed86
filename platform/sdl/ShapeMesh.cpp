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

void addRoundedStroke(ShapeMesh& mesh, const SDL_FRect& box, float radiusPixels, float widthPixels,
                      const ui::Color& color, float alpha) {
  if (box.w <= 0 || box.h <= 0 || widthPixels <= 0) return;
  float w = std::min(widthPixels, std::min(box.w, box.h) / 2);
  float r = clampRadius(box, radiusPixels);
  SDL_FRect inner{box.x + w, box.y + w, box.w - 2 * w, box.h - 2 * w};
  int segments = cornerSegments(r);
  auto outer = outline(box, r, segments);
  auto in = outline(inner, std::max(r - w, 0.0f), segments);
  SDL_Color c = toSdlColor(color, alpha);
  const int base = static_cast<int>(mesh.vertices.size());
  const int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    mesh.vertices.push_back(SDL_Vertex{outer[i], c, {0, 0}});
    mesh.vertices.push_back(SDL_Vertex{in[i], c, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    for (int k : {a, a + 1, b, b, a + 1, b + 1}) mesh.indices.push_back(k);
  }
}

}  // namespace mg::platform::sdl
