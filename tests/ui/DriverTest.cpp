#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/headless/driver/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClipContainer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace mg::test {
namespace {

TEST(Driver, EachDriverHasFoldersOfItsOwnThatGoWithIt) {
  std::filesystem::path docs;
  {
    Driver a, b;
    docs = a.folders().documents;
    EXPECT_NE(a.folders().documents, b.folders().documents);
    EXPECT_TRUE(std::filesystem::is_directory(a.folders().documents));
    EXPECT_TRUE(a.files().write(platform::Folder::Documents, "bat.json", "{}"));
    EXPECT_FALSE(b.files().exists(platform::Folder::Documents, "bat.json"));
  }
  EXPECT_FALSE(std::filesystem::exists(docs));
}

TEST(Driver, FindsOnlyWhatIsOnScreen) {
  Driver d;
  auto& layer = d.stage().sceneLayer();
  auto& shown = layer.add<ui::Image>("g1.png", 20, 20);
  shown.x = 50;
  shown.y = 50;
  auto& hidden = layer.add<ui::Image>("hidden.png", 20, 20);
  hidden.visible = false;
  auto& clear = layer.add<ui::Text>(d.ui().fonts, "invisible");
  clear.alpha = 0;
  auto& off = layer.add<ui::Text>(d.ui().fonts, "off screen");
  off.x = 1000;
  auto& clip = layer.add<ui::ClipContainer>(100, 100);
  clip.anchorX = clip.anchorY = 0;
  auto& clipped = clip.add<ui::Text>(d.ui().fonts, "clipped");
  clipped.y = 300;
  auto& named = layer.add<ui::Group>("011");
  named.add<ui::Rect>(10, 10).x = 200;
  EXPECT_EQ(d.findImage("g1.png"), &shown);
  EXPECT_EQ(d.findImage("hidden.png"), nullptr);
  EXPECT_EQ(d.findText("invisible"), nullptr);
  EXPECT_EQ(d.findText("off screen"), nullptr);
  EXPECT_EQ(d.findText("clipped"), nullptr);
  EXPECT_EQ(d.find("011"), &named);
  named.visible = false;
  EXPECT_EQ(d.find("011"), nullptr);
  EXPECT_FALSE(d.tapImage("hidden.png")) << "nothing off screen can be tapped";
}

TEST(Driver, TapTouchAndDragReachTheNodeAtItsCentre) {
  Driver d;
  std::vector<std::string> seen;
  auto& r = d.stage().sceneLayer().add<ui::Rect>(100, 40);
  r.name = "pad";
  r.x = 160;
  r.y = 100;
  r.setTouchHandler([&](const ui::TouchEvent& e) {
    if (e.phase == ui::TouchPhase::Began) d.stage().setFocus(&r, e.id);
    seen.push_back(std::to_string(static_cast<int>(e.phase)) + "@" + std::to_string(static_cast<int>(e.x)) +
                   "," + std::to_string(static_cast<int>(e.y)));
    return true;
  });
  ASSERT_TRUE(d.tap("pad"));
  EXPECT_EQ(seen, (std::vector<std::string>{"0@160,100", "2@160,100"}));
  seen.clear();
  ASSERT_TRUE(d.drag(d.find("pad"), 0, 40, 2));
  EXPECT_EQ(seen, (std::vector<std::string>{"0@160,100", "1@160,120", "1@160,140", "2@160,140"}));
  seen.clear();
  ASSERT_TRUE(d.touch(d.find("pad"), ui::TouchPhase::Began, 5, 0));
  EXPECT_EQ(seen, (std::vector<std::string>{"0@165,100"}));
}

TEST(Driver, DragMovesTheVirtualClockBetweenSteps) {
  Driver d;
  auto& r = d.stage().sceneLayer().add<ui::Rect>(100, 40);
  r.name = "pad";
  r.x = 100;
  r.y = 100;
  platform::Millis before = d.loop().now();
  d.drag(&r, 0, 10, 4, 20);
  EXPECT_EQ(d.loop().now() - before, 80);
}

TEST(Driver, TypesIntoTheFocusedField) {
  Driver d;
  std::string last;
  ui::TextFieldOptions o;
  o.name = "nombre";
  o.onUserInput = [&](const ui::TextFieldEvent& e) { last = e.text; };
  auto& f = d.stage().sceneLayer().add<ui::TextField>(d.ui(), o);
  f.x = 160;
  f.y = 100;
  EXPECT_FALSE(d.type("x")) << "no field has the focus yet";
  ASSERT_TRUE(d.tap("nombre"));
  EXPECT_TRUE(d.type("Peña"));
  EXPECT_TRUE(d.pressBackspace());
  EXPECT_EQ(last, "Peñ");
  EXPECT_TRUE(d.pressEnter());
}

TEST(Driver, BackKeyGoesThroughTheDeviceKeyHandler) {
  Driver d;
  EXPECT_FALSE(d.pressBack()) << "no handler installed";
  std::vector<std::string> keys;
  d.device().setKeyHandler([&](const platform::KeyEvent& k) {
    keys.push_back(k.keyName + (k.phase == platform::KeyEvent::Phase::Up ? " up" : " down"));
    return true;
  });
  EXPECT_TRUE(d.pressBack());
  EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up"}));
}

TEST(Driver, ScriptedDownloadsCompleteInVirtualTimeInAnyOrder) {
  Driver d;
  std::vector<std::string> events;
  d.http().scriptFile("mg7.json", platform::ScriptedOutcome::answer("{\"jornada\":\"7\"}", 300));
  d.http().scriptFile("current.json", platform::ScriptedOutcome::failure("timeout", 100));
  auto listen = [&](std::string name) {
    return [&events, name](const platform::DownloadEvent& e) {
      events.push_back(name + ":" + platform::describe(e));
    };
  };
  d.http().download("http://127.0.0.1/default.aspx?a=1&id=x", "mg7.json", listen("mg7"));
  d.http().download("http://127.0.0.1/default.aspx?a=1&id=y", "current.json", listen("current"));
  d.advance(100);
  EXPECT_EQ(events, (std::vector<std::string>{"current:error"}));
  d.advance(200);
  EXPECT_EQ(events, (std::vector<std::string>{"current:error", "mg7:began", "mg7:ended"}));
  EXPECT_EQ(d.files().read(platform::Folder::Documents, "mg7.json"), "{\"jornada\":\"7\"}");
  ASSERT_EQ(d.http().requests().size(), 2u);
  EXPECT_EQ(d.http().requests()[0].file, "mg7.json");
}

TEST(Driver, WaitUntilMovesTheClockAndGivesUpAfterItsLimit) {
  Driver d;
  bool fired = false;
  d.loop().after(500, [&] { fired = true; });
  EXPECT_TRUE(d.waitUntil([&] { return fired; }));
  EXPECT_GE(d.loop().now(), 500);
  EXPECT_LT(d.loop().now(), 500 + 20 + 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(d.waitUntil([] { return false; }, std::chrono::milliseconds(50)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A service put in place of a scripted one, as a test against a real server
// or a tool with a renderer does: the app gets it, and the screens' destroy
// hooks may still use it when the driver goes.
class WatchedAds : public platform::Ads {
 public:
  explicit WatchedAds(std::vector<std::string>& log) : log_(log) {}
  ~WatchedAds() override { log_.push_back("ads gone"); }
  void init(const std::string&, std::function<void(const platform::AdEvent&)>) override {}
  void load(platform::AdKind, const std::string&, const platform::AdLoadOptions&) override {}
  void show(platform::AdKind) override {}
  void hide() override { log_.push_back("banner hidden"); }
  bool isLoaded(platform::AdKind) const override { return false; }
  bool fullScreenOnShow() const override { return false; }

 private:
  std::vector<std::string>& log_;
};

class HidesTheBannerWhenDestroyed : public ui::Scene {
 public:
  explicit HidesTheBannerWhenDestroyed(platform::Ads& ads) : ads_(ads) {}
  void destroy() override { ads_.hide(); }

 private:
  platform::Ads& ads_;
};

TEST(Driver, AReplacedServiceIsHandedOnAndOutlivesTheScreens) {
  std::vector<std::string> log;
  {
    Driver d;
    EXPECT_EQ(&d.services().ads, static_cast<platform::Ads*>(&d.ads()));
    d.useAds(std::make_unique<WatchedAds>(log));
    platform::Services services = d.services();
    EXPECT_NE(dynamic_cast<WatchedAds*>(&services.ads), nullptr);
    EXPECT_EQ(&services.http, static_cast<platform::Http*>(&d.http()));
    d.scenes().registerScene("menu", [&] { return std::make_unique<HidesTheBannerWhenDestroyed>(services.ads); });
    ASSERT_TRUE(d.goTo("menu"));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"banner hidden", "ads gone"}));
}

TEST(Driver, AlertButtonsArePressedOnScreen) {
  Driver d;
  int pressed = 0;
  d.ui().alerts.show("Confirmar", "¿Salir?", {"Si", "No"}, [&](int i) { pressed = i; });
  EXPECT_EQ(d.alertText(), "¿Salir?");
  EXPECT_TRUE(d.showsTextContaining("Salir"));
  EXPECT_TRUE(d.pressAlertButton("No"));
  EXPECT_EQ(pressed, 2);
  EXPECT_FALSE(d.pressAlertButton("No")) << "no alert open any more";
}

TEST(Driver, VisibleTextsReadTopToBottom) {
  Driver d;
  auto& layer = d.stage().sceneLayer();
  auto& low = layer.add<ui::Text>(d.ui().fonts, "abajo");
  low.x = 50;
  low.y = 300;
  auto& high = layer.add<ui::Text>(d.ui().fonts, "arriba");
  high.x = 50;
  high.y = 20;
  EXPECT_EQ(d.visibleTexts(), (std::vector<std::string>{"arriba", "abajo"}));
  EXPECT_NE(d.dumpTree().find("\"abajo\""), std::string::npos);
}

}  // namespace
}  // namespace mg::test
