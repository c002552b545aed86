#pragma once
// The TrueType faces of the desktop front end, opened on demand per pixel size.
//
// A font name maps to a DejaVu face: "default" (and any unknown name) is the
// sans face, "mono" the monospaced one, "condensed" the condensed sans, "serif"
// the serif; bold picks the bold cut of each.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/ui/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace mg::platform::sdl {

class FontLibrary {
 public:
  explicit FontLibrary(std::filesystem::path fontFolder);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL_ttf could not start or the sans face is missing.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // The face of `font` at a whole number of pixels (at least 1); nullptr when
  // its file cannot be opened. The library keeps it open.
  TTF_Font* face(const ui::Font& font, int pixelSize);

  std::filesystem::path fileFor(const ui::Font& font) const;

 private:
  std::filesystem::path folder_;
  bool ok_ = false;
  bool ttfStarted_ = false;
  std::string error_;
  std::map<std::tuple<std::string, int>, TTF_Font*> open_;
};

}  // namespace mg::platform::sdl
