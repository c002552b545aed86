#include "platform/sdl/ShapeCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace mg::platform::sdl {

namespace {

std::uint32_t pack(const ui::Color& c) {
  auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// Radii and widths to a quarter pixel: finer differences do not show.
int quarter(float v) { return static_cast<int>(std::lround(v * 4)); }

}  // namespace

ShapeCache::ShapeCache(SDL_Renderer* renderer, std::size_t budget) : renderer_(renderer), budget_(budget) {}

ShapeCache::~ShapeCache() {
  for (auto& [key, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
}

SDL_Texture* ShapeCache::get(const ShapeStyle& style) {
  if (style.width <= 0 || style.height <= 0) return nullptr;
  Key key{style.width, style.height, quarter(style.radius), quarter(style.strokeWidth), pack(style.top),
          pack(style.bottom), style.strokeWidth > 0 ? pack(style.stroke) : 0};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture;
  }
  ShapeStyle exact = style;
  exact.radius = static_cast<float>(std::get<2>(key)) / 4;
  exact.strokeWidth = static_cast<float>(std::get<3>(key)) / 4;
  std::vector<std::uint32_t> pixels = rasteriseShape(exact);
  Entry e;
  e.lastFrame = frame_;
  e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, style.width,
                                style.height);
  if (e.texture) {
    SDL_UpdateTexture(e.texture, nullptr, pixels.data(), style.width * 4);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  entries_.emplace(key, e);
  return e.texture;
}

void ShapeCache::endFrame() {
  ++frame_;
  if (entries_.size() <= budget_) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastFrame + 2 < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace mg::platform::sdl
