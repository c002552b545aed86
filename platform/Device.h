#pragma once
// What the app asks of the device it runs on.
#include <cstdint>
#include <functional>
#include <string>

namespace mg::platform {

struct KeyEvent {
  std::string keyName;  // "back" for the back key (Escape on the desktop)
  enum class Phase { Down, Up } phase = Phase::Down;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string model() const = 0;         // e.g. "iPhone", "iPad", "Pixel 7"
  virtual std::string platformName() const = 0;  // "Android", "iPhone OS", "Linux"
  virtual int screenWidthPixels() const = 0;
  virtual int screenHeightPixels() const = 0;
  virtual bool isSimulator() const = 0;
  // Wall-clock seconds since 1970-01-01 UTC.
  virtual std::int64_t nowSeconds() const = 0;
  // A whole number from lo to hi, both included.
  virtual int random(int lo, int hi) = 0;
  // The handler returns true when it handled the key, so the system's own action
  // (closing the app on the back key) does not run.
  virtual void setKeyHandler(std::function<bool(const KeyEvent&)> handler) = 0;
  // The system reports that the application is exiting.
  virtual void setExitHandler(std::function<void()> handler) = 0;
  // Ends the process (the front end stops its loop and returns).
  virtual void exitApp() = 0;
  virtual void hideStatusBar() = 0;
  // Opens a URL through the system (browser, messaging app).
  virtual void openUrl(const std::string& url) = 0;
  // Where a shared text goes: on a phone to a messaging app through
  // openUrl, on a desktop (where no messaging app takes the URL) to the
  // clipboard, for the user to paste where they like.
  virtual bool sharesByClipboard() const { return false; }
  // Puts a text on the system's clipboard; false when that failed.
  virtual bool copyToClipboard(const std::string& text) {
    (void)text;
    return false;
  }
};

}  // namespace mg::platform
