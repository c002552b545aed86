#include "platform/headless/driver/Driver.h"

#include <algorithm>
#include <thread>

#include "platform/headless/driver/TreeDump.h"
#include "platform/ui/Text.h"

namespace mg::test {

Driver::Driver(DriverOptions options)
    : options_(std::move(options)),
      platform_(std::make_unique<platform::HeadlessPlatform>(options_.resources)) {
  const ui::ImageSizes* sizes = &fixedSizes_;
  if (options_.imageSizesFromResources) {
    pngSizes_ = std::make_unique<ui::PngImageSizes>(platform_->folders.paths().resources, 2.0f);
    sizes = pngSizes_.get();
  }
  const ui::FontMetrics& fonts = options_.fonts ? *options_.fonts : fonts_;
  runtime_ = std::make_unique<ui::UiRuntime>(platform_->loop, fonts, *sizes,
                                             options_.contentWidth, options_.contentHeight);
  finger_ = std::make_unique<ui::Finger>(runtime_->stage());
}

Driver::~Driver() {
  // Scenes go first: their destroy hooks may still use every service. An
  // advert service of a renderer draws into the Ui, so it goes before it.
  runtime_->ui().scenes.clear();
  platform_->loop.runPending();
  adsInUse_.reset();
  runtime_.reset();
  platform_->loop.runPending();
}

platform::Services Driver::services() {
  auto& p = *platform_;
  return platform::Services{p.loop,
                            p.files,
                            httpInUse_ ? *httpInUse_ : static_cast<platform::Http&>(p.http),
                            probeInUse_ ? *probeInUse_ : static_cast<platform::Probe&>(p.probe),
                            p.device,
                            adsInUse_ ? *adsInUse_ : static_cast<platform::Ads&>(p.ads),
                            p.fileManager};
}

void Driver::advance(platform::Millis ms) { platform_->loop.advance(ms); }

bool Driver::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, platform::Millis step) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    advance(step);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool Driver::goTo(const std::string& scene, ui::SceneParams params) {
  ui::GotoOptions o;
  o.effect = ui::SceneEffect::None;
  o.time = 0;
  o.params = std::move(params);
  bool ok = scenes().gotoScene(scene, std::move(o));
  settle();
  return ok;
}

std::string Driver::currentScene() const { return runtime_->ui().scenes.getCurrentSceneName(); }

ui::Node* Driver::find(std::string_view name) { return ui::findVisibleByName(stage(), name); }
ui::Node* Driver::findText(std::string_view text) { return ui::findVisibleText(stage(), text); }
ui::Node* Driver::findImage(std::string_view image) { return ui::findVisibleImage(stage(), image); }

std::vector<ui::Node*> Driver::findAll(std::string_view name) {
  return ui::findAllVisible(stage(), [name](const ui::Node& n) { return n.name == name; });
}

std::vector<ui::Node*> Driver::findAllImages(std::string_view image) {
  std::vector<ui::Node*> out;
  for (ui::Node* n : stage().root().findAllImages(image))
    if (ui::isOnScreen(stage(), *n)) out.push_back(n);
  return out;
}

std::vector<ui::Node*> Driver::visibleTextNodes() {
  auto nodes = ui::findAllVisible(stage(), [](const ui::Node& n) { return n.kind() == ui::NodeKind::Text; });
  std::stable_sort(nodes.begin(), nodes.end(), [](ui::Node* a, ui::Node* b) {
    ui::Box ba = a->worldBounds(), bb = b->worldBounds();
    if (ba.top != bb.top) return ba.top < bb.top;
    return ba.left < bb.left;
  });
  return nodes;
}

std::vector<std::string> Driver::visibleTexts() {
  std::vector<std::string> out;
  for (ui::Node* n : visibleTextNodes()) out.push_back(static_cast<ui::Text*>(n)->text());
  return out;
}

bool Driver::showsTextContaining(std::string_view fragment) {
  for (const auto& t : visibleTexts())
    if (t.find(fragment) != std::string::npos) return true;
  return false;
}

std::string Driver::dumpTree() { return mg::test::dumpTree(stage().root()); }

std::optional<ui::Point> Driver::aimPoint(const ui::Node& node) { return ui::aimPoint(stage(), node); }

void Driver::dispatch(ui::TouchPhase phase, float x, float y) { finger_->touch(phase, x, y); }

void Driver::touchAt(float x, float y, ui::TouchPhase phase) {
  dispatch(phase, x, y);
  settle();
}

bool Driver::touch(ui::Node* node, ui::TouchPhase phase, float dx, float dy) {
  if (!node) return false;
  auto p = aimPoint(*node);
  if (!p) return false;
  touchAt(p->x + dx, p->y + dy, phase);
  return true;
}

bool Driver::tap(ui::Node* node) {
  if (!node) return false;
  auto p = aimPoint(*node);
  if (!p) return false;
  dispatch(ui::TouchPhase::Began, p->x, p->y);
  settle();
  dispatch(ui::TouchPhase::Ended, p->x, p->y);
  settle();
  return true;
}

bool Driver::tap(std::string_view name) { return tap(find(name)); }
bool Driver::tapText(std::string_view text) { return tap(findText(text)); }
bool Driver::tapImage(std::string_view image) { return tap(findImage(image)); }

void Driver::dragAt(float x, float y, float dx, float dy, int steps, platform::Millis stepMs) {
  steps = std::max(1, steps);
  dispatch(ui::TouchPhase::Began, x, y);
  settle();
  for (int i = 1; i <= steps; ++i) {
    advance(stepMs);
    float f = static_cast<float>(i) / static_cast<float>(steps);
    dispatch(ui::TouchPhase::Moved, x + dx * f, y + dy * f);
    settle();
  }
  dispatch(ui::TouchPhase::Ended, x + dx, y + dy);
  settle();
}

bool Driver::drag(ui::Node* node, float dx, float dy, int steps, platform::Millis stepMs) {
  if (!node) return false;
  auto p = aimPoint(*node);
  if (!p) return false;
  dragAt(p->x, p->y, dx, dy, steps, stepMs);
  return true;
}

bool Driver::type(std::string_view utf8) {
  if (!stage().keyboardFocus()) return false;
  stage().textInput(utf8);
  settle();
  return true;
}

bool Driver::pressEnter() {
  if (!stage().keyboardFocus()) return false;
  stage().editKey(ui::EditKey::Enter);
  settle();
  return true;
}

bool Driver::pressBackspace() {
  if (!stage().keyboardFocus()) return false;
  stage().editKey(ui::EditKey::Backspace);
  settle();
  return true;
}

bool Driver::alertOpen() const { return runtime_->ui().alerts.isOpen(); }

std::string Driver::alertTitle() const {
  auto* a = runtime_->ui().alerts.current();
  return a ? a->title : "";
}

std::string Driver::alertText() const {
  auto* a = runtime_->ui().alerts.current();
  return a ? a->text : "";
}

std::vector<std::string> Driver::alertButtons() const {
  auto* a = runtime_->ui().alerts.current();
  return a ? a->buttons : std::vector<std::string>{};
}

bool Driver::pressAlertButton(std::string_view label) {
  ui::Node* view = ui().alerts.view();
  if (!view) return false;
  for (ui::Node* n : view->findAllByName(label)) {
    if (n->kind() == ui::NodeKind::Group && ui::isOnScreen(stage(), *n)) return tap(n);
  }
  return false;
}

bool Driver::pressBack() {
  bool handled = platform_->device.pressBack();
  settle();
  return handled;
}

}  // namespace mg::test
