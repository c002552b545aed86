#pragma once
// The device as the desktop front end reports it: model, platform and screen
// from the command line, the wall clock, a seeded generator, and the keys and
// exit that the front end's event loop feeds in.
#include <functional>
#include <random>
#include <string>

#include "platform/Device.h"

namespace mg::platform::sdl {

struct DesktopOptions;

class DesktopDevice : public Device {
 public:
  explicit DesktopDevice(const DesktopOptions& options);

  std::string model() const override { return model_; }
  std::string platformName() const override { return platformName_; }
  int screenWidthPixels() const override { return width_; }
  int screenHeightPixels() const override { return height_; }
  bool isSimulator() const override { return simulator_; }
  std::int64_t nowSeconds() const override;
  int random(int lo, int hi) override;
  void setKeyHandler(std::function<bool(const KeyEvent&)> handler) override { keyHandler_ = std::move(handler); }
  void setExitHandler(std::function<void()> handler) override { exitHandler_ = std::move(handler); }
  void exitApp() override;
  void hideStatusBar() override {}  // a desktop window has none
  void openUrl(const std::string& url) override;
  bool sharesByClipboard() const override { return true; }
  bool copyToClipboard(const std::string& text) override;

  // From the front end. Returns whether the app handled the key.
  bool deliverKey(const KeyEvent& event);
  // The window was closed: the app hears the exit event, then the loop stops.
  void deliverExit();
  // What ends the front end's loop (set by the front end).
  void setStopHandler(std::function<void()> stop) { stop_ = std::move(stop); }

 private:
  std::string model_, platformName_;
  int width_, height_;
  bool simulator_;
  std::mt19937 generator_;
  std::function<bool(const KeyEvent&)> keyHandler_;
  std::function<void()> exitHandler_;
  std::function<void()> stop_;
};

}  // namespace mg::platform::sdl
