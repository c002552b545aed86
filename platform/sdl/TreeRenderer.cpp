#include "platform/sdl/TreeRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace mg::platform::sdl {

namespace {

// Below half a step of 8-bit alpha nothing would show.
constexpr float kInvisibleAlpha = 0.5f / 255;

SDL_FRect toFRect(const ui::Box& b) { return {b.left, b.top, b.width(), b.height()}; }

Uint8 alphaByte(float alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

}  // namespace

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, TextureCache& images, TextCache& texts)
    : renderer_(renderer), images_(images), texts_(texts), shapes_(renderer) {}

void TreeRenderer::drawFrame(const ui::Node& root, ui::Color background) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bg = toSdlColor(background, 1);
  if (viewport_.offsetX < 0.5f && viewport_.offsetY < 0.5f) {
    // The content fills the output: one pass of the background color.
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  } else {
    // Uniform scaling: the letterbox is black, the content area its background.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_FRect area{viewport_.offsetX, viewport_.offsetY, static_cast<float>(w) - 2 * viewport_.offsetX,
                   static_cast<float>(h) - 2 * viewport_.offsetY};
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRectF(renderer_, &area);
  }
  draw(root);
  texts_.endFrame();
  shapes_.endFrame();
}

void TreeRenderer::draw(const ui::Node& root) {
  stats_ = {};
  SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  clip_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The root's own place is part of the tree: start from the viewport alone.
  drawNode(root, viewport_.transform(), 1);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool TreeRenderer::outsideClip(const ui::Box& px) const {
  float left = 0, top = 0, right = static_cast<float>(outputW_), bottom = static_cast<float>(outputH_);
  if (clip_.active) {
    left = static_cast<float>(clip_.x);
    top = static_cast<float>(clip_.y);
    right = left + static_cast<float>(clip_.w);
    bottom = top + static_cast<float>(clip_.h);
  }
  return px.right <= left || px.left >= right || px.bottom <= top || px.top >= bottom;
}

void TreeRenderer::applyClip() {
  if (!clip_.active) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip_.x, clip_.y, clip_.w, clip_.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void TreeRenderer::drawNode(const ui::Node& node, const ui::Affine& parent, float parentAlpha) {
  if (!node.visible) return;
  float alpha = parentAlpha * node.alpha;
  if (alpha < kInvisibleAlpha) return;
  ++stats_.nodesVisited;
  ui::Affine t = parent.compose(node.localTransform());

  Clip saved = clip_;
  bool clipped = false;
  switch (node.kind()) {
    case ui::NodeKind::Group:
      break;
    case ui::NodeKind::Rect:
    case ui::NodeKind::Image:
    case ui::NodeKind::Text: {
      ui::Box px = t.apply(node.localBox());
      if (px.empty() || outsideClip(px)) {
        ++stats_.culled;
        break;
      }
      if (node.kind() == ui::NodeKind::Rect) {
        drawRect(static_cast<const ui::Rect&>(node), px, t, alpha);
      } else if (node.kind() == ui::NodeKind::Image) {
        drawImage(static_cast<const ui::Image&>(node), px, alpha);
      } else {
        drawText(static_cast<const ui::Text&>(node), t, alpha);
      }
      break;
    }
    case ui::NodeKind::Clip: {
      ui::Box px = t.apply(node.localBox());
      // Whole pixels, so what shows is exactly what a hit test inside the box finds.
      int x0 = static_cast<int>(std::lround(px.left)), y0 = static_cast<int>(std::lround(px.top));
      int x1 = static_cast<int>(std::lround(px.right)), y1 = static_cast<int>(std::lround(px.bottom));
      if (clip_.active) {
        x0 = std::max(x0, clip_.x);
        y0 = std::max(y0, clip_.y);
        x1 = std::min(x1, clip_.x + clip_.w);
        y1 = std::min(y1, clip_.y + clip_.h);
      }
      if (x1 <= x0 || y1 <= y0) return;  // nothing of the subtree can show
      clip_ = {true, x0, y0, x1 - x0, y1 - y0};
      applyClip();
      clipped = true;
      break;
    }
  }
  for (const auto& child : node.children()) {
    if (child) drawNode(*child, t, alpha);
  }
  if (clipped) {
    clip_ = saved;
    applyClip();
  }
}

void TreeRenderer::fillRows(const std::vector<SDL_FRect>& rows, const ui::Color& color, float alpha) {
  if (rows.empty()) return;
  SDL_Color c = toSdlColor(color, alpha);
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // Each edge is rounded to a whole pixel on its own, so two rectangles that
  // touch share their edge pixel for pixel: the software renderer leaves an
  // unpainted row between touching float rectangles at fractional scales.
  snapped_.clear();
  for (const SDL_FRect& r : rows) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.w));
    const int bottom = static_cast<int>(std::lround(r.y + r.h));
    if (right > left && bottom > top) snapped_.push_back(SDL_Rect{left, top, right - left, bottom - top});
  }
  SDL_RenderFillRects(renderer_, snapped_.data(), static_cast<int>(snapped_.size()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void TreeRenderer::drawRect(const ui::Rect& rect, const ui::Box& px, const ui::Affine& t, float alpha) {
  float unit = std::min(std::fabs(t.sx), std::fabs(t.sy));  // pixels per unit for radii and lines
  float radius = rect.cornerRadius * unit;
  SDL_FRect box = toFRect(px);
  if (rect.imageFill) {
    SDL_Texture* texture = images_.get(*rect.imageFill);
    if (!texture) return;  // a missing image draws nothing, like an image node
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    if (radius <= 0.5f) {
      SDL_SetTextureBlendMode(texture, images_.isOpaque(*rect.imageFill) && alpha >= 1 ? SDL_BLENDMODE_NONE
                                                                                        : SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
      SDL_RenderCopyF(renderer_, texture, nullptr, &box);
    } else {
      // Rounded image fills are rare: triangles carry the texture and the alpha.
      mesh_.clear();
      addRoundedFill(mesh_, box, radius, ui::Color::white(), ui::Color::white(), alpha);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_RenderGeometry(renderer_, texture, mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                         mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    }
    ++stats_.primitivesDrawn;
  } else if (rect.gradient || radius > 0.5f || rect.strokeWidth > 0) {
    drawShape(rect, box, radius, rect.strokeWidth * unit, alpha);
  } else if (rect.fill.a * alpha >= kInvisibleAlpha) {
    fillRows({box}, rect.fill, alpha);  // the plain case, most rectangles: one fill, no texture
    ++stats_.primitivesDrawn;
  }
}

void TreeRenderer::drawShape(const ui::Rect& rect, const SDL_FRect& box, float radius, float stroke, float alpha) {
  ShapeStyle shape;
  shape.width = static_cast<int>(std::lround(box.w));
  shape.height = static_cast<int>(std::lround(box.h));
  shape.radius = radius;
  shape.strokeWidth = rect.strokeColor.a > 0 ? stroke : 0;
  shape.top = rect.gradient ? rect.gradient->top : rect.fill;
  shape.bottom = rect.gradient ? rect.gradient->bottom : rect.fill;
  shape.stroke = rect.strokeColor;
  if (shape.width <= 0 || shape.height <= 0) return;
  constexpr long kMaxShapePixels = 2048L * 2048L;
  if (static_cast<long>(shape.width) * shape.height <= kMaxShapePixels) {
    if (SDL_Texture* texture = shapes_.get(shape)) {
      SDL_FRect dst{box.x, box.y, static_cast<float>(shape.width), static_cast<float>(shape.height)};
      SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
      ++stats_.primitivesDrawn;
      return;
    }
  }
  // Too big to keep as a texture (a table's backdrop, say): rows of pixels,
  // without smoothed edges.
  if (rect.gradient) {
    const ui::Gradient& g = *rect.gradient;
    for (const SDL_FRect& row : roundedRows(box, radius, 0, true)) {
      float k = std::clamp((row.y + row.h / 2 - box.y) / box.h, 0.0f, 1.0f);
      ui::Color c{g.top.r + (g.bottom.r - g.top.r) * k, g.top.g + (g.bottom.g - g.top.g) * k,
                  g.top.b + (g.bottom.b - g.top.b) * k, g.top.a + (g.bottom.a - g.top.a) * k};
      fillRows({row}, c, alpha);
    }
  } else if (rect.fill.a * alpha >= kInvisibleAlpha) {
    fillRows(roundedRows(box, radius, 0, false), rect.fill, alpha);
  }
  if (shape.strokeWidth > 0) fillRows(roundedRows(box, radius, shape.strokeWidth, false), rect.strokeColor, alpha);
  ++stats_.primitivesDrawn;
}

void TreeRenderer::drawImage(const ui::Image& image, const ui::Box& px, float alpha) {
  SDL_Texture* texture = images_.get(image.resource());
  if (!texture) return;
  SDL_FRect box = toFRect(px);
  // Blending an opaque picture only costs time (a full-screen background most of all).
  SDL_SetTextureBlendMode(texture, images_.isOpaque(image.resource()) && alpha >= 1 ? SDL_BLENDMODE_NONE
                                                                                     : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
  SDL_RenderCopyF(renderer_, texture, nullptr, &box);
  ++stats_.primitivesDrawn;
}

void TreeRenderer::drawText(const ui::Text& text, const ui::Affine& t, float alpha) {
  const ui::TextStyle& style = text.style();
  if (style.color.a * alpha < kInvisibleAlpha) return;
  float sy = std::fabs(t.sy), sx = std::fabs(t.sx);
  if (sy <= 0 || sx <= 0) return;
  int pixelSize = std::max(1, static_cast<int>(std::lround(style.font.size * sy)));
  // The face is drawn at whole pixel sizes; k corrects the rounding, and the
  // horizontal factor keeps the shape on a stretched content area.
  float k = style.font.size * sy / static_cast<float>(pixelSize);
  float kx = k * sx / sy;
  SDL_Color c = toSdlColor(style.color, alpha);
  ui::Box local = text.localBox();
  const auto& lines = text.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ui::TextLine& line = lines[i];
    if (line.text.empty()) continue;
    float lineTop = local.top + static_cast<float>(i) * text.lineHeight();
    float lineLeft = local.left + text.lineOffset(i);
    ui::Point topLeft = t.apply(ui::Point{lineLeft, lineTop});
    ui::Point bottom = t.apply(ui::Point{lineLeft, lineTop + text.lineHeight()});
    if (std::max(topLeft.y, bottom.y) <= (clip_.active ? clip_.y : 0) ||
        std::min(topLeft.y, bottom.y) >= (clip_.active ? clip_.y + clip_.h : outputH_)) {
      ++stats_.culled;
      continue;
    }
    TextTexture tex = texts_.get(line.text, style.font, pixelSize, c);
    if (!tex.texture) continue;
    float w = static_cast<float>(tex.width) * kx;
    float h = static_cast<float>(tex.height) * k;
    // Place the drawn line by the alignment, so that a rounding difference
    // between measured and drawn width never pushes a right-aligned text out.
    float measured = line.width * sx;
    float x = topLeft.x;
    if (style.align == ui::TextAlign::Center) x = topLeft.x + (measured - w) / 2;
    else if (style.align == ui::TextAlign::Right) x = topLeft.x + measured - w;
    SDL_FRect dst{x, std::min(topLeft.y, bottom.y), w, h};
    // The color is in the texture; tinting in the software renderer is slow.
    SDL_SetTextureAlphaMod(tex.texture, c.a);
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
    ++stats_.primitivesDrawn;
  }
}

}  // namespace mg::platform::sdl
