#pragma once
// Draws a display tree with an SDL renderer: every node in z-order, with its
// anchor, scale and alpha, inside the clipping of its clip containers.
//
// The tree is walked each frame from the root; nodes outside the current clip
// are skipped before any texture is touched, so a long list inside a table
// view costs only its visible rows.
#include <cstddef>
#include <vector>

#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/ShapeMesh.h"
#include "platform/sdl/Viewport.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct SDL_Renderer;

namespace mg::ui {
class Node;
class Rect;
class Image;
class Text;
}  // namespace mg::ui

namespace mg::platform::sdl {

class TextureCache;
class TextCache;

struct RenderStats {
  std::size_t nodesVisited = 0;
  std::size_t primitivesDrawn = 0;  // rectangles, images and text lines sent to SDL
  std::size_t culled = 0;           // leaves skipped because they fall outside the clip
};

class TreeRenderer {
 public:
  TreeRenderer(SDL_Renderer* renderer, TextureCache& images, TextCache& texts);

  void setViewport(const Viewport& viewport) { viewport_ = viewport; }
  const Viewport& viewport() const { return viewport_; }

  // Clears the output (the letterbox black, the content area `background`),
  // draws the tree and ends the frame for the caches; the caller presents.
  void drawFrame(const ui::Node& root, ui::Color background = ui::Color::white());
  // Draws a tree over what is there.
  void draw(const ui::Node& root);

  const RenderStats& stats() const { return stats_; }

 private:
  struct Clip {
    bool active = false;
    int x = 0, y = 0, w = 0, h = 0;
  };
  void drawNode(const ui::Node& node, const ui::Affine& parent, float parentAlpha);
  void drawRect(const ui::Rect& rect, const ui::Box& px, const ui::Affine& t, float alpha);
  void drawImage(const ui::Image& image, const ui::Box& px, float alpha);
  void drawText(const ui::Text& text, const ui::Affine& t, float alpha);
  void drawShape(const ui::Rect& rect, const SDL_FRect& box, float radius, float stroke, float alpha);
  void fillRows(const std::vector<SDL_FRect>& rows, const ui::Color& color, float alpha);
  bool outsideClip(const ui::Box& px) const;
  void applyClip();

  SDL_Renderer* renderer_;
  TextureCache& images_;
  TextCache& texts_;
  Viewport viewport_;
  Clip clip_;
  int outputW_ = 0, outputH_ = 0;
  ShapeMesh mesh_;
  std::vector<SDL_Rect> snapped_;  // fillRows' rectangles on whole pixels, kept to reuse its storage
  ShapeCache shapes_;
  RenderStats stats_;
};

}  // namespace mg::platform::sdl
