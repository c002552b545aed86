// The app can go while a screen is on show, as when a test or the front end
// ends mid-run: the screens refer to the app's state and context, so they must
// be gone (their destroy hooks run) before the app is.
#include "tests/startup/AppFixture.h"

namespace mg::test {
namespace {

class Teardown : public AppFixture {};

TEST_F(Teardown, TheAppGoesWhileTheMenuIsOnShowAndNothingOfItRunsAfterwards) {
  writeSettings(true, jornadaJson("21", "21/01/2024", "3,1 M€"));
  driver.probe().setAnswer(true);
  startPastSplash();
  driver.advance(400);
  ASSERT_EQ(driver.currentScene(), "menu");
  // The menu's downloads are still in flight when the app goes.
  ASSERT_FALSE(http().inFlight().empty());

  app.reset();
  EXPECT_EQ(driver.scenes().currentScene(), nullptr);
  EXPECT_FALSE(driver.scenes().isRegistered("menu"));
  // Whatever the gone app left on the loop (outcomes, timers) finds nothing
  // to run on; under the address sanitizer a stale screen would show here.
  for (auto id : http().inFlight()) http().complete(id, platform::ScriptedOutcome::answer("{}"));
  driver.advance(10000);
  EXPECT_FALSE(driver.scenes().gotoScene("menu"));
}

}  // namespace
}  // namespace mg::test
