#include "app/shell/App.h"

#include "app/shell/RecordWriteAlert.h"
#include "app/shell/Screens.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

ContentArea areaFor(const platform::Device& device) {
  return chooseContentArea(device.model(), device.screenWidthPixels(), device.screenHeightPixels());
}

}  // namespace

App::App(platform::Services& services, ui::Ui& ui, BuildSettings settings)
    : settings_(std::move(settings)),
      serverClient_(services.http, services.device, state_),
      work_(services.loop, serverClient_),
      context_{state_, services, ui, serverClient_, settings_, work_},
      startup_(context_, areaFor(services.device)) {
  ui.stage.setContentSize(startup_.contentArea().width, startup_.contentArea().height);
  registerScreens(context_);
  reportRecordWriteFailures(context_);
}

// The screens refer to this app's state and context, so they go first, with
// their destroy hooks, and no factory of this app can build one afterwards.
// Then the app's own timers, downloads and listeners end: the loop and the
// platform services outlive the App.
App::~App() {
  context_.ui.scenes.clear();
  work_.end();
}

}  // namespace mg::app
