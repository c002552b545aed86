#include "platform/sdl/SdlFontMetrics.h"

#include <SDL_ttf.h>

#include "platform/sdl/FontLibrary.h"

namespace mg::platform::sdl {

namespace {
constexpr std::size_t kMaxCachedWidths = 20000;
}

float SdlFontMetrics::textWidth(std::string_view utf8, const ui::Font& font) const {
  if (utf8.empty()) return 0;
  TTF_Font* face = fonts_.face(font, kReferencePixels);
  if (!face) return fallback_.textWidth(utf8, font);
  auto key = std::make_tuple(font.name, font.bold, std::string(utf8));
  auto it = widths_.find(key);
  int w = 0;
  if (it != widths_.end()) {
    w = it->second;
  } else {
    int h = 0;
    if (TTF_SizeUTF8(face, std::get<2>(key).c_str(), &w, &h) != 0) {
      return fallback_.textWidth(utf8, font);
    }
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), w);
  }
  return static_cast<float>(w) * font.size / kReferencePixels;
}

float SdlFontMetrics::lineHeight(const ui::Font& font) const {
  TTF_Font* face = fonts_.face(font, kReferencePixels);
  if (!face) return fallback_.lineHeight(font);
  return static_cast<float>(TTF_FontLineSkip(face)) * font.size / kReferencePixels;
}

}  // namespace mg::platform::sdl
