#pragma once
// A device whose every answer the test sets, and which records what the app
// asked of it (exit, status bar, opened URLs, random draws).
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Device.h"

namespace mg::platform {

class FakeDevice : public Device {
 public:
  struct RandomCall {
    int lo = 0;
    int hi = 0;
    int result = 0;
  };

  FakeDevice();

  std::string model() const override { return model_; }
  std::string platformName() const override { return platformName_; }
  int screenWidthPixels() const override { return widthPixels_; }
  int screenHeightPixels() const override { return heightPixels_; }
  bool isSimulator() const override { return simulator_; }
  std::int64_t nowSeconds() const override { return nowSeconds_; }
  // Scripted numbers first (each clamped into lo..hi), then the seeded generator.
  int random(int lo, int hi) override;
  void setKeyHandler(std::function<bool(const KeyEvent&)> handler) override;
  void setExitHandler(std::function<void()> handler) override;
  void exitApp() override { ++exitRequests_; }
  void hideStatusBar() override { statusBarHidden_ = true; }
  void openUrl(const std::string& url) override { openedUrls_.push_back(url); }
  bool sharesByClipboard() const override { return sharesByClipboard_; }
  bool copyToClipboard(const std::string& text) override {
    if (!clipboardWorks_) return false;
    clipboard_ = text;
    return true;
  }

  // What the device reports.
  void setModel(std::string model) { model_ = std::move(model); }
  void setPlatformName(std::string name) { platformName_ = std::move(name); }
  void setScreenPixels(int width, int height);
  void setSimulator(bool simulator) { simulator_ = simulator; }
  void setNowSeconds(std::int64_t seconds) { nowSeconds_ = seconds; }
  void advanceSeconds(std::int64_t seconds) { nowSeconds_ += seconds; }
  void scriptRandom(std::vector<int> values);
  void seedRandom(std::uint32_t seed) { generator_.seed(seed); }

  // What the system would do. pressKey returns whether the app handled the key
  // (false also when no handler is installed).
  bool pressKey(const std::string& keyName, KeyEvent::Phase phase);
  // The back key pressed and released; true when the app handled the press.
  bool pressBack();
  bool hasKeyHandler() const { return static_cast<bool>(keyHandler_); }
  // The system reports that the application is exiting; false without a handler.
  bool fireExit();
  bool hasExitHandler() const { return static_cast<bool>(exitHandler_); }

  // What the app asked.
  bool exitRequested() const { return exitRequests_ > 0; }
  bool statusBarHidden() const { return statusBarHidden_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // A desktop's sharing: to the clipboard, which may refuse the text.
  void setSharesByClipboard(bool on, bool clipboardWorks = true) {
    sharesByClipboard_ = on;
    clipboardWorks_ = clipboardWorks;
  }
  const std::string& clipboard() const { return clipboard_; }
  const std::vector<RandomCall>& randomCalls() const { return randomCalls_; }

 private:
  std::string model_ = "Pixel 7";
  std::string platformName_ = "Android";
  int widthPixels_ = 720;
  int heightPixels_ = 1280;
  bool simulator_ = false;
  std::int64_t nowSeconds_ = 1'700'000'000;
  std::deque<int> scriptedRandom_;
  std::mt19937 generator_;
  std::function<bool(const KeyEvent&)> keyHandler_;
  std::function<void()> exitHandler_;
  int exitRequests_ = 0;
  bool statusBarHidden_ = false;
  std::vector<std::string> openedUrls_;
  bool sharesByClipboard_ = false;
  bool clipboardWorks_ = true;
  std::string clipboard_;
  std::vector<RandomCall> randomCalls_;
};

}  // namespace mg::platform
