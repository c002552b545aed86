#pragma once
// What a screenshot tool of a few screens stands on: an offscreen canvas with
// the real fonts and images, the test driver over the headless services with
// the canvas's font metrics, and an app state with its context, downloading
// from a port where nothing listens.
// A tool registers its screens, goes to one, and saves what is drawn.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/AppOnDriver.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/ui/Ui.h"

namespace mg::shots {

// The folder a screenshot tool writes to, from its one argument, made if it
// is missing; nothing (after the usage line) without it. Also picks SDL's
// offscreen driver unless the caller chose another.
inline std::optional<std::filesystem::path> shotOutputFolder(int argc, char** argv, const char* program) {
  if (argc < 2) {
    std::cerr << "usage: " << program << " OUTPUT_FOLDER\n";
    return std::nullopt;
  }
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  return out;
}

// A screenshot tool's whole run: take(shot, folder) for every shot, into the
// folder of the tool's one argument. 0 when every picture was saved, 1 when
// one was not, 2 without the folder.
template <class Shot, class Take>
int takeShots(int argc, char** argv, const char* program, const std::vector<Shot>& shots, Take take) {
  const auto folder = shotOutputFolder(argc, argv, program);
  if (!folder) return 2;
  bool ok = true;
  for (const Shot& shot : shots) ok = take(shot, *folder) && ok;
  return ok ? 0 : 1;
}

class ShotRig {
 public:
  // Nothing, with the reason on the error stream, when no canvas opens.
  static std::unique_ptr<ShotRig> open(const std::filesystem::path& resources, float contentHeight = 570,
                                       float contentWidth = 320) {
    platform::sdl::CanvasOptions options;
    options.resources = resources;
    options.contentHeight = contentHeight;
    options.pixelHeight = static_cast<int>(contentHeight * 2);
    options.contentWidth = contentWidth;
    options.pixelWidth = static_cast<int>(contentWidth * 2);
    std::string error;
    auto canvas = platform::sdl::OffscreenCanvas::open(options, error);
    if (!canvas) {
      std::cerr << "canvas: " << error << "\n";
      return nullptr;
    }
    return std::unique_ptr<ShotRig>(new ShotRig(std::move(canvas), options));
  }

  app::AppState& state() { return app_.state; }
  test::Driver& driver() { return app_.driver; }
  platform::HeadlessPlatform& headless() { return app_.driver.platform(); }
  ui::Ui& ui() { return app_.driver.ui(); }
  app::AppContext& context() { return app_.context; }

  // Switches to the screen at once, without a transition, and lets it settle.
  void show(const std::string& scene) {
    app_.driver.goTo(scene);
    app_.driver.advance(100);
  }

  // Draws the stage and saves it; says where, or why not.
  bool save(const std::filesystem::path& file) {
    canvas_->render(app_.driver.stage().root());
    std::string error;
    if (!canvas_->save(file, &error)) {
      std::cerr << file.string() << ": " << error << "\n";
      return false;
    }
    std::cout << file.string() << "\n";
    return true;
  }

 private:
  ShotRig(std::unique_ptr<platform::sdl::OffscreenCanvas> canvas, const platform::sdl::CanvasOptions& options)
      : canvas_(std::move(canvas)), app_(driverOptions(options, canvas_->fontMetrics())) {}

  static test::DriverOptions driverOptions(const platform::sdl::CanvasOptions& canvas, const ui::FontMetrics& fonts) {
    test::DriverOptions o;
    o.contentWidth = canvas.contentWidth;
    o.contentHeight = canvas.contentHeight;
    o.resources = canvas.resources;
    o.imageSizesFromResources = true;
    o.fonts = &fonts;
    return o;
  }

  // The canvas's font metrics serve the driver: it goes first.
  std::unique_ptr<platform::sdl::OffscreenCanvas> canvas_;
  test::AppOnDriver app_;
};

}  // namespace mg::shots
