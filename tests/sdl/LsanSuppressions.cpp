// SDL and fontconfig keep some allocations until the process ends; the leak
// checker of the sanitizer build should not count them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\nleak:libSDL2_ttf\nleak:libSDL2_image\nleak:libfontconfig\nleak:libfreetype\n"
         "leak:libdbus\nleak:libX11\nleak:libxcb\n";
}
