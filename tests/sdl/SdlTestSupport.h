#pragma once
// Shared pieces of the render tests: an offscreen canvas at twice the content
// size, and pixel checks with a tolerance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/Screenshot.h"

namespace mg::sdltest {

inline std::filesystem::path resourceFolder() {
  if (const char* b = std::getenv("MG_BINARY_DIR")) return std::filesystem::path(b) / "resources";
  return MG_BUILT_RESOURCE_DIR;
}

// The tests draw without a display unless a driver was chosen on purpose.
inline void useOffscreenDriver() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

inline std::unique_ptr<platform::sdl::OffscreenCanvas> openCanvas(float contentW = 160, float contentH = 120,
                                                                  int pixelW = 320, int pixelH = 240) {
  useOffscreenDriver();
  platform::sdl::CanvasOptions o;
  o.contentWidth = contentW;
  o.contentHeight = contentH;
  o.pixelWidth = pixelW;
  o.pixelHeight = pixelH;
  o.resources = resourceFolder();
  std::string error;
  auto c = platform::sdl::OffscreenCanvas::open(o, error);
  EXPECT_TRUE(c) << error;
  return c;
}

inline ::testing::AssertionResult near(platform::sdl::Rgba got, platform::sdl::Rgba want, int tolerance = 6) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << ") within " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

constexpr platform::sdl::Rgba kWhite{255, 255, 255, 255};
constexpr platform::sdl::Rgba kRed{255, 0, 0, 255};
constexpr platform::sdl::Rgba kBlue{0, 0, 255, 255};

}  // namespace mg::sdltest
