#include "app/shell/BackKey.h"

#include "app/screens/menu/SwitchScreen.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Ui.h"

namespace mg::app {

bool BackKeyHandler::operator()(const platform::KeyEvent& event) {
  if (event.keyName != "back" || event.phase != platform::KeyEvent::Phase::Up) return true;
  // An advert on show has the screen: the key waits for it to be closed.
  if (context_.services.ads.fullScreenOnShow()) return true;
  // An open alert is closed first, as its cancel or its only button.
  if (context_.ui.alerts.pressBack()) return true;
  // So is a sheet over the screen (the figures of a coupon, the prizes).
  if (ui::pressBackOnPiece(context_.ui.stage)) return true;
  if (context_.state.escena == "menu") {
    askToExit();
  } else {
    switchScreen(context_.ui, "menu");
  }
  return true;
}

void BackKeyHandler::askToExit() {
  if (exitQuestionOpen_) return;
  exitQuestionOpen_ = true;
  auto& device = context_.services.device;
  context_.ui.alerts.show(kExitTitle, std::string(kExitQuestion) + context_.settings.partnerUrl,
                          {"Si", "No"}, [this, &device](int index) {
                            exitQuestionOpen_ = false;
                            if (index == 1) device.exitApp();
                          });
}

}  // namespace mg::app
