#include "platform/ui/TabBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::ui {

struct TabBar::TabParts {
  std::string id;
  Group* group = nullptr;
  Image* icon = nullptr;
  Text* label = nullptr;
  float left = 0, width = 0;
};

TabBar::TabBar(Ui& ui, TabBarOptions options) : ui_(ui), options_(std::move(options)) {
  x = options_.left;
  y = options_.top;
  const float w = options_.width, h = options_.height;
  if (!options_.backgroundImage.empty()) {
    auto& bg = add<Image>(options_.backgroundImage, w, h);
    bg.anchorX = bg.anchorY = 0;
  } else {
    auto& bg = add<Rect>(w, h, Color::rgb(0.15f, 0.15f, 0.15f));
    bg.anchorX = bg.anchorY = 0;
  }
  // The bar swallows touches between tabs so they do not reach the screen.
  children().back()->setTouchHandler([](const TouchEvent&) { return true; });
  frame_ = &add<Group>("tabFrame");
  frame_->visible = false;

  const std::size_t n = options_.tabs.size();
  const float tabW = n ? w / static_cast<float>(n) : w;
  for (std::size_t i = 0; i < n; ++i) {
    const TabItem& item = options_.tabs[i];
    TabParts parts;
    parts.id = item.id;
    parts.left = tabW * static_cast<float>(i);
    parts.width = tabW;
    auto& g = add<Group>(item.id);
    g.x = parts.left;
    parts.group = &g;
    auto& pad = g.add<Rect>(tabW, h, Color::transparent());
    pad.anchorX = pad.anchorY = 0;
    pad.hitTestable = true;
    std::string id = item.id;
    pad.setTouchHandler([this, id](const TouchEvent& e) {
      if (e.phase != TouchPhase::Began) return true;
      std::shared_ptr<Node> keep = shared();
      select(id);
      auto cb = options_.onPress;
      if (cb) cb(id);
      return true;
    });
    float iconSize = options_.iconSize;
    float labelH = ui_.fonts.lineHeight(options_.font);
    bool hasIcon = !item.defaultIcon.empty();
    if (hasIcon) {
      auto& icon = g.add<Image>(item.defaultIcon, iconSize, iconSize);
      icon.x = tabW / 2;
      icon.y = (h - labelH) / 2;
      icon.touchEnabled = false;
      parts.icon = &icon;
    }
    auto& label = g.add<Text>(ui_.fonts, item.label,
                              TextStyle{options_.font, options_.labelColor, TextAlign::Center});
    label.x = tabW / 2;
    label.y = hasIcon ? h - labelH / 2 - 1 : h / 2;
    label.touchEnabled = false;
    parts.label = &label;
    parts_.push_back(parts);
    if (item.selected) selected_ = item.id;
  }
  restyle();
}

TabBar::~TabBar() = default;

Group* TabBar::tab(const std::string& id) {
  for (auto& p : parts_)
    if (p.id == id) return p.group;
  return nullptr;
}

Text* TabBar::tabLabel(const std::string& id) {
  for (auto& p : parts_)
    if (p.id == id) return p.label;
  return nullptr;
}

void TabBar::select(const std::string& id) {
  if (!tab(id)) return;
  selected_ = id;
  restyle();
}

void TabBar::selectNone() {
  selected_.clear();
  restyle();
}

void TabBar::restyle() {
  frame_->removeAllChildren();
  frame_->visible = false;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    TabParts& p = parts_[i];
    const TabItem& item = options_.tabs[i];
    bool on = p.id == selected_;
    if (p.icon)
      p.icon->setResource(on && !item.overIcon.empty() ? item.overIcon : item.defaultIcon);
    p.label->setColor(on ? options_.selectedLabelColor : options_.labelColor);
    if (!on) continue;
    // The selection frame: two end caps and a stretched middle.
    const float h = options_.height, cap = std::min(10.0f, p.width / 4);
    auto piece = [&](const std::string& img, float left, float width) {
      if (img.empty()) return;
      auto& im = frame_->add<Image>(img, width, h);
      im.anchorX = im.anchorY = 0;
      im.x = left;
      im.touchEnabled = false;
    };
    piece(options_.selectedLeftImage, p.left, cap);
    piece(options_.selectedMiddleImage, p.left + cap, p.width - 2 * cap);
    piece(options_.selectedRightImage, p.left + p.width - cap, cap);
    frame_->visible = true;
  }
}

}  // namespace mg::ui
