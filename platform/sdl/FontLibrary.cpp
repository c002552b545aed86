#include "platform/sdl/FontLibrary.h"

#include <set>

#include <SDL_ttf.h>

namespace mg::platform::sdl {

FontLibrary::FontLibrary(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  std::error_code ec;
  if (!std::filesystem::exists(fileFor(ui::Font{}), ec)) {
    error_ = "font not found: " + fileFor(ui::Font{}).string();
    return;
  }
  ok_ = true;
}

FontLibrary::~FontLibrary() {
  // A missing variant shares the plain face's handle, so each handle is
  // closed once.
  std::set<TTF_Font*> closed;
  for (auto& [key, f] : open_) {
    if (f && closed.insert(f).second) TTF_CloseFont(f);
  }
  if (ttfStarted_) TTF_Quit();
}

std::filesystem::path FontLibrary::fileFor(const ui::Font& font) const {
  std::string stem = "DejaVuSans";
  if (font.name == "mono") stem = "DejaVuSansMono";
  else if (font.name == "condensed") stem = "DejaVuSansCondensed";
  else if (font.name == "serif") stem = "DejaVuSerif";
  if (font.bold) stem += "-Bold";
  return folder_ / (stem + ".ttf");
}

TTF_Font* FontLibrary::face(const ui::Font& font, int pixelSize) {
  if (!ttfStarted_) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  std::string file = fileFor(font).string();
  auto key = std::make_tuple(file, pixelSize);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f && font.name != "default") {
    // A variant that is not installed is drawn in the plain face rather than
    // not at all (the condensed and serif faces come in a separate package).
    ui::Font plain = font;
    plain.name = "default";
    f = face(plain, pixelSize);
    open_[key] = f;
    return f;
  }
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  open_[key] = f;  // a failure is remembered too, so a missing file is tried once
  return f;
}

}  // namespace mg::platform::sdl
