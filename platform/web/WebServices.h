#pragma once
// The small browser services: the connectivity check, the device, and the
// documents folder kept in IndexedDB.
#include <string>

#include "platform/DocumentsKeeper.h"
#include "platform/Http.h"
#include "platform/Loop.h"
#include "platform/sdl/DesktopDevice.h"

namespace mg::platform::web {

// No raw sockets in a browser: the browser's online state and the outcome of
// the last request to our own server (a HEAD of "/" every few seconds, and
// at once when the browser says it is back online) stand in for a TCP probe.
class WebProbe : public Probe {
 public:
  WebProbe();
  bool canConnect(const std::string& host, int port, int timeoutMs) override;
};

// The desktop device with the browser's ways to open a link: a share link
// goes through the Web Share sheet where the browser has one, any other link
// (and a share where there is no sheet) through window.open.
class WebDevice : public sdl::DesktopDevice {
 public:
  using sdl::DesktopDevice::DesktopDevice;
  void openUrl(const std::string& url) override;
};

// The documents folder is a folder of the page's memory file system mounted
// on IndexedDB. The page loads it before the app starts (mountDocuments);
// afterwards the folder is written back to IndexedDB a moment after it
// changes, when the page is hidden, and at once when the app asks whenKept
// after a write, which it answers when that write-back has ended. A failed
// write-back is logged on the console and tried again a few times; a write
// whose write-back failed for good is answered as not kept.
class DocumentSync : public DocumentsKeeper {
 public:
  DocumentSync(Loop& loop, int periodMs = 500);
  ~DocumentSync() override;
  void syncNow();
  // True while a write-back is running or waits.
  bool busy() const;
  void whenKept(std::function<void(bool kept)> done) override;
  // The page's end of a write-back round.
  void roundEnded(std::uint64_t round, bool kept, bool triedAgain);

 private:
  Loop& loop_;
  TimerId timer_ = 0;
  KeepRounds rounds_;
};

}  // namespace mg::platform::web
