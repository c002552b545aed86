#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/FontLibrary.h"

namespace mg::platform::sdl {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t budget)
    : renderer_(renderer), fonts_(fonts), budget_(budget) {}

TextCache::~TextCache() { clear(); }

void TextCache::clear() {
  for (auto& [key, e] : entries_) {
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  }
  entries_.clear();
}

TextTexture TextCache::get(std::string_view line, const ui::Font& font, int pixelSize, SDL_Color color) {
  if (line.empty()) return {};
  std::string key;
  key.reserve(font.name.size() + line.size() + 12);
  key.append(font.name).push_back(font.bold ? 'B' : 'R');
  key.append(std::to_string(pixelSize)).push_back('\x1f');
  key.push_back(static_cast<char>(color.r));
  key.push_back(static_cast<char>(color.g));
  key.push_back(static_cast<char>(color.b));
  key.append(line);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastFrame = frame_;
    return it->second.tex;
  }
  Entry entry;
  entry.lastFrame = frame_;
  if (TTF_Font* face = fonts_.face(font, pixelSize)) {
    std::string text(line);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (surface) {
      entry.tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.tex.width = surface->w;
      entry.tex.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.tex.texture) SDL_SetTextureBlendMode(entry.tex.texture, SDL_BLENDMODE_BLEND);
    }
  }
  entries_.emplace(std::move(key), entry);
  return entry.tex;
}

void TextCache::endFrame() {
  ++frame_;
  if (entries_.size() <= budget_) return;
  // Keep what the last two frames drew; a screen that shows more than the
  // budget at once still works, it only re-renders.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastFrame + 2 < frame_) {
      if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace mg::platform::sdl
