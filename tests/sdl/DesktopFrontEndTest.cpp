// The run loop with events queued before it starts: the mouse becomes one
// finger in content coordinates, Escape the back key, typed text reaches the
// focused field, and a screenshot ends the run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/loop/RealLoop.h"
#include "platform/sdl/DesktopFrontEnd.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Transitions.h"
#include "platform/ui/Ui.h"
#include "tests/sdl/SdlTestSupport.h"

namespace mg::sdltest {
namespace {

namespace fs = std::filesystem;
using platform::sdl::DesktopFrontEnd;

class DesktopFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useOffscreenDriver();
    shot = fs::temp_directory_path() / ("mg_frontend_" + std::to_string(::getpid()) + ".png");
    fs::remove(shot);
    auto parsed = platform::sdl::parseDesktopOptions(
        {"--screen", "320x240", "--window-scale", "1", "--screenshot", shot.string(), "--screenshot-after", "150",
         "--resources", resourceFolder().string()},
        resourceFolder());
    ASSERT_TRUE(parsed.options) << parsed.error;
    std::string error;
    fe = DesktopFrontEnd::open(*parsed.options, loop, error);
    ASSERT_TRUE(fe) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { fs::remove(shot); }

  static void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  static void key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }
  static void typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
  }

  platform::RealLoop loop;
  std::unique_ptr<DesktopFrontEnd> fe;
  fs::path shot;
};

TEST_F(DesktopFrontEndTest, MouseBecomesTouchesInContentUnitsAndEscapeTheBackKey) {
  ui::Stage stage(160, 120);  // the 320 x 240 window shows it at 2 pixels a unit
  struct Seen {
    ui::TouchPhase phase;
    float x, y, xStart, yStart;
  };
  std::vector<Seen> touches;
  auto& pad = stage.sceneLayer().add<ui::Rect>(40, 40, ui::Color::rgb(1, 0, 0));
  pad.anchorX = pad.anchorY = 0;
  pad.x = pad.y = 20;
  pad.setTouchHandler([&](const ui::TouchEvent& e) {
    if (e.phase == ui::TouchPhase::Began) stage.setFocus(&pad, e.id);
    touches.push_back({e.phase, e.x, e.y, e.xStart, e.yStart});
    return true;
  });
  std::vector<std::string> keys;
  fe->device().setKeyHandler([&](const platform::KeyEvent& k) {
    keys.push_back(k.keyName + (k.phase == platform::KeyEvent::Phase::Down ? " down" : " up"));
    return true;
  });
  mouse(SDL_MOUSEBUTTONDOWN, 80, 80);
  mouse(SDL_MOUSEMOTION, 200, 90);
  mouse(SDL_MOUSEBUTTONUP, 200, 90);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);

  EXPECT_EQ(fe->run(stage), 0);

  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].phase, ui::TouchPhase::Began);
  EXPECT_FLOAT_EQ(touches[0].x, 40);
  EXPECT_FLOAT_EQ(touches[0].y, 40);
  EXPECT_EQ(touches[1].phase, ui::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(touches[1].x, 100);  // outside the pad: the focus keeps the touch
  EXPECT_FLOAT_EQ(touches[1].y, 45);
  EXPECT_EQ(touches[2].phase, ui::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(touches[2].xStart, 40);
  EXPECT_FLOAT_EQ(touches[2].yStart, 40);
  EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up"}));
  // The run ended with its screenshot, which shows the pad.
  std::string error;
  auto img = platform::sdl::loadPng(shot, &error);
  ASSERT_TRUE(img) << error;
  EXPECT_TRUE(near(img->at(80, 80), kRed));
  EXPECT_TRUE(near(img->at(200, 200), kWhite));
}

TEST_F(DesktopFrontEndTest, BackKeyTheAppLeavesAloneClosesIt) {
  ui::Stage stage(160, 120);
  bool exitHeard = false;
  fe->device().setExitHandler([&] { exitHeard = true; });
  fe->device().setKeyHandler([](const platform::KeyEvent&) { return false; });
  key(SDL_KEYDOWN, SDLK_AC_BACK);
  key(SDL_KEYUP, SDLK_AC_BACK);
  EXPECT_EQ(fe->run(stage), 0);
  EXPECT_TRUE(exitHeard);
  EXPECT_FALSE(fs::exists(shot)) << "the run stopped before its screenshot";
}

TEST_F(DesktopFrontEndTest, ExitAppStopsTheRunFromATimer) {
  ui::Stage stage(160, 120);
  loop.after(0, [&] { fe->device().exitApp(); });
  EXPECT_EQ(fe->run(stage), 0);
  EXPECT_FALSE(fs::exists(shot));
}

TEST_F(DesktopFrontEndTest, TypedTextAndEditingKeysReachTheFocusedField) {
  ui::FixedImageSizes sizes;
  ui::UiRuntime runtime(loop, fe->fontMetrics(), sizes, 160, 120);
  std::vector<std::string> edits;
  ui::TextFieldOptions o;
  o.onUserInput = [&](const ui::TextFieldEvent& e) {
    if (e.phase == ui::TextFieldPhase::Editing) edits.push_back(e.text);
    if (e.phase == ui::TextFieldPhase::Submitted) edits.push_back("submitted " + e.text);
  };
  auto& field = runtime.stage().sceneLayer().add<ui::TextField>(runtime.ui(), o);
  field.x = 80;
  field.y = 60;
  field.takeFocus();
  typed("Peña");
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  key(SDL_KEYDOWN, SDLK_RETURN);
  EXPECT_EQ(fe->run(runtime.stage()), 0);
  EXPECT_EQ(field.text(), "Pe\xC3\xB1");
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(edits.front(), "Peña");
  EXPECT_EQ(edits.back(), "submitted Peñ");
}

// The window is drawn when what it shows changes, and not while the app is
// idle: a redraw at the frame rate keeps a core busy for nothing.
class IdleFrontEndTest : public DesktopFrontEndTest {
 protected:
  // Runs until the screenshot (150 ms in) with a red pad on the stage.
  ui::Rect& pad(ui::Stage& stage) {
    auto& r = stage.sceneLayer().add<ui::Rect>(40, 40, ui::Color::rgb(1, 0, 0));
    r.anchorX = r.anchorY = 0;
    r.x = r.y = 20;
    return r;
  }
};

TEST_F(IdleFrontEndTest, AnIdleStageIsDrawnOnce) {
  ui::Stage stage(160, 120);
  pad(stage);
  // A timer that finds nothing to change (a clock that checks the time, say).
  int ticks = 0;
  loop.every(10, [&] { ++ticks; });
  EXPECT_EQ(fe->run(stage), 0);
  EXPECT_GT(ticks, 3) << "the timers ran while the window waited";
  EXPECT_EQ(fe->framesPresented(), 1);
}

TEST_F(IdleFrontEndTest, AChangeFromATimerIsDrawnOnceAndShows) {
  ui::Stage stage(160, 120);
  auto& r = pad(stage);
  loop.after(60, [&] { r.fill = ui::Color::rgb(0, 0, 1); });
  EXPECT_EQ(fe->run(stage), 0);
  EXPECT_EQ(fe->framesPresented(), 2);
  std::string error;
  auto img = platform::sdl::loadPng(shot, &error);
  ASSERT_TRUE(img) << error;
  EXPECT_TRUE(near(img->at(80, 80), kBlue));
}

TEST_F(IdleFrontEndTest, ATouchThatChangesNothingDrawsNothing) {
  ui::Stage stage(160, 120);
  auto& r = pad(stage);
  int touches = 0;
  r.setTouchHandler([&](const ui::TouchEvent&) {
    ++touches;
    return true;
  });
  mouse(SDL_MOUSEBUTTONDOWN, 80, 80);
  mouse(SDL_MOUSEBUTTONUP, 80, 80);
  EXPECT_EQ(fe->run(stage), 0);
  EXPECT_EQ(touches, 2);
  EXPECT_EQ(fe->framesPresented(), 1);
}

TEST_F(IdleFrontEndTest, ATransitionIsDrawnAtTheFrameRateWhileItRuns) {
  ui::Stage stage(160, 120);
  auto& r = pad(stage);
  ui::Transitions transitions(loop, 16);
  ui::TweenTo to;
  to.x = 100;
  ui::TweenOptions how;
  how.time = 90;
  transitions.to(r, to, how);
  EXPECT_EQ(fe->run(stage), 0);
  EXPECT_FLOAT_EQ(r.x, 100);
  // The first frame, some while it moves, none after its end at 90 ms of 150,
  // and never more than the frame rate allows.
  const long period = 1000 / fe->options().framesPerSecond;
  EXPECT_GE(fe->framesPresented(), 3);
  EXPECT_LE(fe->framesPresented(), 1 + 90 / period + 2);
}


TEST_F(DesktopFrontEndTest, SharingOnTheDesktopPutsTheTextOnTheClipboard) {
  EXPECT_TRUE(fe->device().sharesByClipboard());
  ASSERT_TRUE(fe->device().copyToClipboard("Nombre: Peña 1\n1.Local - Visitante..1X"));
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Nombre: Peña 1\n1.Local - Visitante..1X");
  SDL_free(text);
}


// A quit that SDL queues itself, as it does for SIGTERM, ends an app that
// sleeps with nothing to do and no timer.
TEST(IdleFrontEnd, AQuitQueuedWhileAsleepEndsTheRun) {
  useOffscreenDriver();
  auto parsed = platform::sdl::parseDesktopOptions(
      {"--screen", "320x240", "--window-scale", "1", "--resources", resourceFolder().string()}, resourceFolder());
  ASSERT_TRUE(parsed.options) << parsed.error;
  platform::RealLoop loop;
  std::string error;
  auto fe = DesktopFrontEnd::open(*parsed.options, loop, error);
  ASSERT_TRUE(fe) << error;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ui::Stage stage(160, 120);
  bool exitHeard = false;
  fe->device().setExitHandler([&] { exitHeard = true; });
  std::atomic<bool> ended{false}, rescued{false};
  std::thread quitter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Should the run not end by itself, wake it so the test ends and fails.
    for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ended) {
      rescued = true;
      loop.post([&] { fe->stop(); });
    }
  });
  EXPECT_EQ(fe->run(stage), 0);
  ended = true;
  quitter.join();
  EXPECT_FALSE(rescued) << "the quit waited for other work to wake the loop";
  EXPECT_TRUE(exitHeard);
}

}  // namespace
}  // namespace mg::sdltest
