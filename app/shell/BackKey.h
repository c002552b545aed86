#pragma once
// The Android back key, in force from the splash on. Every key event is
// reported as handled, so the system's own action (closing the app on the
// back key, the volume keys) never runs. Only the release of the back key
// acts. While an interstitial or a video is on show it is ignored; an open
// alert is closed first (as its cancel or its only button), then a sheet over
// the screen (BackKeyTarget.h). Otherwise, on the menu (also on the splash and
// the consent screen, where escena is still "menu") it asks the exit
// question; anywhere else it returns to the menu at once, saving nothing on
// the way.
#include "app/core/AppContext.h"
#include "platform/Device.h"

namespace mg::app {

inline constexpr const char* kExitTitle = "Confirmar";
inline constexpr const char* kExitQuestion =
    "¿Salir de la aplicación?\nNo olvides jugar con nostros en la peña Marcagoles en\n";

class BackKeyHandler {
 public:
  explicit BackKeyHandler(AppContext& context) : context_(context) {}

  bool operator()(const platform::KeyEvent& event);

 private:
  void askToExit();

  AppContext& context_;
  // A second back press while the question is up does not stack another one.
  bool exitQuestionOpen_ = false;
};

}  // namespace mg::app
