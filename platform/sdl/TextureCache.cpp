#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Files.h"

namespace mg::platform::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (auto& [name, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
  textures_.clear();
}

std::size_t TextureCache::loadedCount() const {
  std::size_t n = 0;
  for (const auto& [name, t] : textures_) n += t != nullptr;
  return n;
}

SDL_Texture* TextureCache::get(std::string_view name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  // Resource names come from screens and documents; only plain names reach the disk.
  if (Files::isPlainName(name)) {
    std::string path = (folder_ / std::string(name)).string();
    texture = IMG_LoadTexture(renderer_, path.c_str());
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  }
  textures_.emplace(std::string(name), texture);
  return texture;
}

}  // namespace mg::platform::sdl
