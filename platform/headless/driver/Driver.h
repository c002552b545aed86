#pragma once
// The one way the tests and the tools drive the app: the platform's services
// (scripted by default; the real libcurl downloads, TCP probe or a
// renderer's advert stand-in where a test or tool puts them in), a Ui on a
// virtual clock with fixed font metrics or a renderer's real ones, and the
// moves a user makes (tap, touch, drag, type, the back key, alert buttons),
// all by name, text or image, and bounded waits for a condition.
//
// Each Driver owns fresh documents, resources, temporary and downloads
// folders under the system's temporary directory, removed when it goes.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Find.h"
#include "platform/ui/Finger.h"
#include "platform/ui/Node.h"
#include "platform/ui/SceneParams.h"
#include "platform/ui/Ui.h"

namespace mg::test {

struct DriverOptions {
  float contentWidth = 320;
  float contentHeight = 480;
  // Where resource files come from; empty: an empty folder of the test's own.
  std::filesystem::path resources;
  // Natural image sizes read from the PNGs in `resources` (at 2 pixels per
  // unit) instead of a fixed 40 x 40 for every image.
  bool imageSizesFromResources = false;
  // The metrics the screens lay their texts out with: a renderer's, for
  // pictures; nothing: fixed metrics (every glyph alike). Must outlive the driver.
  const ui::FontMetrics* fonts = nullptr;
};

class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // --- the platform and the ui ---------------------------------------------
  platform::HeadlessPlatform& platform() { return *platform_; }
  // The services to hand to the app: the scripted ones, but for those
  // replaced below.
  platform::Services services();
  // Put in place of the scripted service before services() is taken; the
  // driver keeps them until it goes (an advert service before the Ui, the
  // others after it).
  void useHttp(std::unique_ptr<platform::Http> http) { httpInUse_ = std::move(http); }
  void useProbe(std::unique_ptr<platform::Probe> probe) { probeInUse_ = std::move(probe); }
  void useAds(std::unique_ptr<platform::Ads> ads) { adsInUse_ = std::move(ads); }

  platform::VirtualLoop& loop() { return platform_->loop; }
  platform::Files& files() { return platform_->files; }
  platform::ScriptedHttp& http() { return platform_->http; }
  platform::FakeDevice& device() { return platform_->device; }
  platform::FakeProbe& probe() { return platform_->probe; }
  platform::ScriptedAds& ads() { return platform_->ads; }
  platform::ScriptedFileManager& fileManager() { return platform_->fileManager; }
  const platform::FolderPaths& folders() const { return platform_->folders.paths(); }
  ui::Ui& ui() { return runtime_->ui(); }
  ui::Stage& stage() { return runtime_->stage(); }
  ui::SceneManager& scenes() { return runtime_->ui().scenes; }
  ui::FixedImageSizes& fixedImageSizes() { return fixedSizes_; }

  // --- time -------------------------------------------------------------------
  // Moves the virtual clock, running due timers, transitions, posted work and
  // scripted download outcomes in order.
  void advance(platform::Millis ms);
  // Runs what is due now (posted work and outcomes with no delay).
  void settle() { advance(0); }
  // Moves the clock `step` at a time until done(), for services that work in
  // real time (a real server's answers): false when `limit` of real time
  // passed first.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15),
                 platform::Millis step = 20);

  // --- scenes -----------------------------------------------------------------
  // Switches at once (no transition) and settles; false for an unknown scene.
  bool goTo(const std::string& scene, ui::SceneParams params = {});
  std::string currentScene() const;

  // --- finding what is on screen ------------------------------------------
  // Only nodes a user could see: visible, not transparent, inside the screen
  // and their clipping containers. Top-most first.
  ui::Node* find(std::string_view name);
  ui::Node* findText(std::string_view text);
  ui::Node* findImage(std::string_view imageName);
  std::vector<ui::Node*> findAll(std::string_view name);
  std::vector<ui::Node*> findAllImages(std::string_view imageName);
  // Every text on screen, top to bottom then left to right.
  std::vector<std::string> visibleTexts();
  std::vector<ui::Node*> visibleTextNodes();
  // True when some on-screen text contains the fragment.
  bool showsTextContaining(std::string_view fragment);
  // An indented outline of the display tree, for failure messages.
  std::string dumpTree();

  // --- touching ---------------------------------------------------------------
  // The point a finger would aim at: the centre of the node's visible part.
  std::optional<ui::Point> aimPoint(const ui::Node& node);
  // Began then Ended at the node's centre. False when the node is not on
  // screen (nothing is touched then).
  bool tap(ui::Node* node);
  bool tap(std::string_view name);
  bool tapText(std::string_view text);
  bool tapImage(std::string_view imageName);
  // One phase at the node's centre moved by (dx, dy); false when not on screen.
  bool touch(ui::Node* node, ui::TouchPhase phase, float dx = 0, float dy = 0);
  // One phase at a point of the screen.
  void touchAt(float x, float y, ui::TouchPhase phase);
  // Began at the node's centre, `steps` moves of the finger, each after
  // stepMs of virtual time, ending (dx, dy) away, then Ended there.
  bool drag(ui::Node* node, float dx, float dy, int steps = 5, platform::Millis stepMs = 16);
  void dragAt(float x, float y, float dx, float dy, int steps = 5, platform::Millis stepMs = 16);

  // --- typing -----------------------------------------------------------------
  // Into the field with the keyboard focus; false when none has it.
  bool type(std::string_view utf8);
  bool pressEnter();
  bool pressBackspace();

  // --- alerts -----------------------------------------------------------------
  bool alertOpen() const;
  std::string alertTitle() const;
  std::string alertText() const;
  std::vector<std::string> alertButtons() const;
  // Taps the button on screen, as a user would; false without such a button.
  bool pressAlertButton(std::string_view label);

  // --- device -----------------------------------------------------------------
  // The back key pressed and released through the device's key handler, then
  // settled; true when the app handled it.
  bool pressBack();

 private:
  void dispatch(ui::TouchPhase phase, float x, float y);

  DriverOptions options_;
  std::unique_ptr<platform::HeadlessPlatform> platform_;
  std::unique_ptr<platform::Http> httpInUse_;
  std::unique_ptr<platform::Probe> probeInUse_;
  ui::FixedFontMetrics fonts_;
  ui::FixedImageSizes fixedSizes_;
  std::unique_ptr<ui::PngImageSizes> pngSizes_;
  std::unique_ptr<ui::UiRuntime> runtime_;
  std::unique_ptr<ui::Finger> finger_;
  std::unique_ptr<platform::Ads> adsInUse_;
};

}  // namespace mg::test
