#pragma once
// The desktop window and its renderer. Under SDL's offscreen or dummy video
// driver (CI, tests) it uses the software renderer, which draws into memory
// that can be read back; elsewhere it asks for a hardware renderer first.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace mg::platform::sdl {

struct WindowOptions {
  std::string title = "Marcagoles";
  int width = 360;   // pixels
  int height = 640;
  bool resizable = true;
  // Draw at the screen's own pixel density (the browser's device pixel ratio).
  bool highDpi = false;
};

class SdlWindow {
 public:
  // Starts SDL's video (and SDL_image) and opens the window; nullptr and an
  // error text when that fails.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  int pixelWidth() const;
  int pixelHeight() const;
  void present();

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace mg::platform::sdl
