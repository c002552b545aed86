#include "app/shell/ConsentScreen.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kMargin = 5;
constexpr float kCaptionSize = 12;
constexpr float kGap = 14;
constexpr ui::Color kCaptionRed = ui::Color::rgb(0.8f, 0.05f, 0.05f);

}  // namespace

ConsentScreen::ConsentScreen(ui::Ui& ui, float width, float height, std::function<void()> onAccept) {
  auto root = std::make_shared<ui::Group>("consent");

  // Nothing of what lies beneath (the menu, its advert banner) shows in the
  // margin around the panel.
  auto& backdrop = root->add<ui::Rect>(width, height, ui::Color::white());
  backdrop.name = "consentBackdrop";
  backdrop.anchorX = backdrop.anchorY = 0;

  auto& panel = root->add<ui::Rect>(width - 2 * kMargin, height - 2 * kMargin, ui::Color::white());
  panel.name = "consentPanel";
  panel.anchorX = panel.anchorY = 0;
  panel.x = panel.y = kMargin;
  panel.cornerRadius = 12;
  panel.strokeWidth = 1;
  panel.strokeColor = ui::Color::rgb(0.8f, 0.84f, 0.9f);
  panel.modal = true;
  panel.hitTestable = true;
  panel.setTouchHandler([](const ui::TouchEvent&) { return true; });

  const ui::Size cookiesNatural = ui.images.sizeOr("cookies.png", ui::Size{300, 200});
  const ui::Size cookies{cookiesNatural.width * 0.8f, cookiesNatural.height * 0.8f};
  const ui::Size accept = ui.images.sizeOr("accept.png", ui::Size{180, 46});
  const ui::Font captionFont{"default", kCaptionSize, false};
  const float captionLine = ui.fonts.lineHeight(captionFont) + 4;
  const float total = cookies.height + kGap + 3 * captionLine + kGap + accept.height;

  float y = (height - total) / 2;
  auto& image = root->add<ui::Image>("cookies.png", cookies.width, cookies.height);
  image.x = width / 2;
  image.y = y + cookies.height / 2;
  y += cookies.height + kGap;

  for (const char* caption : kConsentCaptions) {
    auto& text = root->add<ui::Text>(
        ui.fonts, caption, ui::TextStyle{captionFont, kCaptionRed, ui::TextAlign::Center});
    text.x = width / 2;
    text.y = y + captionLine / 2;
    y += captionLine;
  }
  y += kGap;

  ui::ButtonOptions options;
  options.defaultImage = "accept.png";
  std::weak_ptr<ui::Group> weakRoot = root;
  options.onRelease = [weakRoot, onAccept = std::move(onAccept)] {
    if (auto r = weakRoot.lock()) r->removeSelf();
    if (onAccept) onAccept();
  };
  auto& button = root->add<ui::Button>(ui, std::move(options));
  button.x = width / 2;
  button.y = y + accept.height / 2;

  root_ = root;
  ui.stage.topLayer().insert(std::move(root));
}

ConsentScreen::~ConsentScreen() = default;

void ConsentScreen::raise() {
  if (auto root = root_.lock(); root && root->parent()) root->toFront();
}

void ConsentScreen::remove() {
  if (auto root = root_.lock()) root->removeSelf();
}

}  // namespace mg::app
