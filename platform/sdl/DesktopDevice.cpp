#include "platform/sdl/DesktopDevice.h"

#include <SDL.h>

#include <chrono>
#include <utility>

#include "platform/sdl/DesktopOptions.h"

namespace mg::platform::sdl {

DesktopDevice::DesktopDevice(const DesktopOptions& options)
    : model_(options.model),
      platformName_(options.platformName),
      width_(options.screenWidth),
      height_(options.screenHeight),
      simulator_(options.simulator),
      generator_(std::random_device{}()) {}

std::int64_t DesktopDevice::nowSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int DesktopDevice::random(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(generator_);
}

void DesktopDevice::exitApp() {
  if (stop_) stop_();
}

void DesktopDevice::openUrl(const std::string& url) {
  SDL_OpenURL(url.c_str());
}

bool DesktopDevice::copyToClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool DesktopDevice::deliverKey(const KeyEvent& event) {
  return keyHandler_ ? keyHandler_(event) : false;
}

void DesktopDevice::deliverExit() {
  if (exitHandler_) exitHandler_();
  if (stop_) stop_();
}

}  // namespace mg::platform::sdl
