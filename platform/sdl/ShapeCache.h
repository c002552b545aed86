#pragma once
// Rasterised rectangle shapes as textures, one per size and look, dropped
// at the end of a frame when unused for a while and over budget.
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/sdl/ShapeRaster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace mg::platform::sdl {

class ShapeCache {
 public:
  explicit ShapeCache(SDL_Renderer* renderer, std::size_t budget = 300);
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // nullptr for an empty shape or when the texture cannot be made.
  SDL_Texture* get(const ShapeStyle& style);
  void endFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<int, int, int, int, std::uint32_t, std::uint32_t, std::uint32_t>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };
  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::uint64_t frame_ = 0;
  std::map<Key, Entry> entries_;
};

}  // namespace mg::platform::sdl
