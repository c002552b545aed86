#include "platform/headless/FakeDevice.h"

#include <algorithm>

namespace mg::platform {

FakeDevice::FakeDevice() : generator_(12345u) {}

int FakeDevice::random(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  int result;
  if (!scriptedRandom_.empty()) {
    result = std::clamp(scriptedRandom_.front(), lo, hi);
    scriptedRandom_.pop_front();
  } else {
    // Drawn by hand from the raw generator: std::uniform_int_distribution may
    // differ between standard libraries, and a seed must replay everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    result = static_cast<int>(lo + static_cast<std::int64_t>(generator_() % span));
  }
  randomCalls_.push_back(RandomCall{lo, hi, result});
  return result;
}

void FakeDevice::setKeyHandler(std::function<bool(const KeyEvent&)> handler) {
  keyHandler_ = std::move(handler);
}

void FakeDevice::setExitHandler(std::function<void()> handler) {
  exitHandler_ = std::move(handler);
}

void FakeDevice::setScreenPixels(int width, int height) {
  widthPixels_ = width;
  heightPixels_ = height;
}

void FakeDevice::scriptRandom(std::vector<int> values) {
  scriptedRandom_.insert(scriptedRandom_.end(), values.begin(), values.end());
}

bool FakeDevice::pressKey(const std::string& keyName, KeyEvent::Phase phase) {
  if (!keyHandler_) return false;
  // A copy, so a handler that replaces itself keeps running safely.
  auto handler = keyHandler_;
  return handler(KeyEvent{keyName, phase});
}

bool FakeDevice::pressBack() {
  const bool handled = pressKey("back", KeyEvent::Phase::Down);
  pressKey("back", KeyEvent::Phase::Up);
  return handled;
}

bool FakeDevice::fireExit() {
  if (!exitHandler_) return false;
  auto handler = exitHandler_;
  handler();
  return true;
}

}  // namespace mg::platform
