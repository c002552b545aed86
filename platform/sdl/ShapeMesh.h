#pragma once
// Triangles for the rectangles of the display tree: rounded corners, vertical
// gradients, outlines and image fills, in pixels, ready for SDL_RenderGeometry.
#include <vector>

#include <SDL_render.h>

#include "platform/ui/Color.h"

namespace mg::platform::sdl {

struct ShapeMesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
};

SDL_Color toSdlColor(const ui::Color& c, float alpha);

// Corner segments for a radius in pixels: smooth at any scale, few when small.
int cornerSegments(float radiusPixels);

// A filled rectangle with corners of radiusPixels (clamped to half the smaller
// side), coloured from top to bottom; texture coordinates span the box.
void addRoundedFill(ShapeMesh& mesh, const SDL_FRect& box, float radiusPixels, const ui::Color& top,
                    const ui::Color& bottom, float alpha);

// An outline of widthPixels drawn inside the box, following its corners.
void addRoundedStroke(ShapeMesh& mesh, const SDL_FRect& box, float radiusPixels, float widthPixels,
                      const ui::Color& color, float alpha);

}  // namespace mg::platform::sdl
