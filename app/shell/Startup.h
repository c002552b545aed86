#pragma once
// The start-up sequence, from the launch to the main menu:
//  1. start-up values of the app state, status bar hidden;
//  2. the application-exit handler (the app asks the system to end it);
//  3. on Android, the advert service with its event handler;
//  4. white background and the splash;
//  5. the connectivity probe, once, waited for (at most the probe's time-out)
//     without blocking the loop: the splash stays on show meanwhile;
//  6. once it has answered, a 3000 ms timer for step 8;
//  7. on Android, the back-key handler;
//  8. when the timer fires: the splash goes, the settings record is loaded or
//     created, the consent screen comes up unless it was accepted before, and
//     the menu opens with the record's jornada, or the current jornada is
//     requested from the data server first.
//
// "Android" is the platform name of the phone; the desktop front end reports
// it too by default, so adverts and the back key behave as on the phone.
#include <memory>
#include <optional>

#include "app/core/AppContext.h"
#include "app/core/Settings.h"
#include "app/shell/BackKey.h"
#include "app/shell/ConsentScreen.h"
#include "app/shell/ContentArea.h"
#include "platform/Http.h"
#include "platform/Lifetime.h"

namespace mg::ui {
class Image;
class Rect;
}  // namespace mg::ui

namespace mg::app {

inline constexpr platform::Millis kSplashMs = 3000;
inline constexpr const char* kPhonePlatform = "Android";

class Startup {
 public:
  Startup(AppContext& context, ContentArea area);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // Steps 1 to 7; step 6 runs from the probe's answer, step 8 from the
  // splash timer.
  void run();

  const ContentArea& contentArea() const { return area_; }
  // The record that the loading step gave or built (null before it ran).
  const std::shared_ptr<GameSettings>& record() const { return record_; }

 private:
  void fillStartupValues();
  void showSplash();
  // Steps 5 and 6: the probe's answer and the splash timer.
  void onProbeAnswer(bool connected);
  void afterSplash();
  void onCurrentJornada(const platform::DownloadEvent& event);
  // The decoded current.json becomes the selected jornada and the record's
  // jornada, the record is written and the menu opens. A file that does not
  // decode gets the maintenance alert instead, and nothing more happens.
  void takeCurrentJornadaFile();
  void openMenu();
  // An alert after which the app ends.
  void endingAlert(const char* text);

  AppContext& context_;
  ContentArea area_;
  BackKeyHandler backKey_;
  std::shared_ptr<GameSettings> record_;
  std::unique_ptr<ConsentScreen> consent_;
  std::weak_ptr<ui::Image> splash_;
  // What is left on the loop or in the download service runs only while it lasts.
  platform::Lifetime lifetime_;
};

}  // namespace mg::app
