#pragma once
// The export the coupon editor carries, as the editor sees it, and the
// services the editor lends it. The export reaches nothing else: it holds
// no editor, and the editor wires each service when it creates the export.
#include <functional>
#include <memory>
#include <string>

#include "app/core/AppState.h"
#include "app/core/Request.h"
#include "platform/Platform.h"

namespace mg::ui {
class Alerts;
}

namespace mg::app {

struct ExportServices {
  // The coupon it exports (jornada, code, prediction, name) and the flags
  // that outlast the editor (reload, backs).
  AppState& state;
  DataServerClient& serverClient;  // the download service
  ui::Alerts& alerts;
  platform::Ads& ads;        // the rewarded video
  platform::FileManager& fileManager;
  const platform::Files& files;
  const platform::Device& device;
  platform::Loop& loop;      // the clock and timers of the progress text
  // The editor's message line: what it says, and a new text in its style.
  std::function<std::string()> messageText;
  std::function<void(std::string)> setMessageText;
  // The editor cancels this download when it is hidden.
  std::function<void(RequestHandle)> keepDownload;
  // Asks whether the data server can be reached now: at "Si", before any
  // video, so an export that cannot download is told so. The answer comes
  // on the loop at a later turn, and never once the editor is hidden.
  // Unset: taken as reachable at once.
  std::function<void(std::function<void(bool online)>)> online;
};

class CouponExport {
 public:
  virtual ~CouponExport() = default;
  // The export button, at the beginning of a touch.
  virtual void pressed() = 0;
  // Every 1500 ms while the editor is shown.
  virtual void check() = 0;
  // The editor is being left: an export under way ends here.
  virtual void left() {}
};

// Called once per editor, when its screen is created.
using CouponExportFactory = std::function<std::shared_ptr<CouponExport>(ExportServices)>;

}  // namespace mg::app
