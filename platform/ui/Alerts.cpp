#include "platform/ui/Alerts.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::ui {

namespace {
constexpr float kPanelWidth = 270;
constexpr float kPadding = 14;
constexpr float kButtonHeight = 40;
const Color kButtonText = Color::rgb(0.0f, 0.45f, 0.9f);
}  // namespace

Alerts::Alerts(Ui& ui) : ui_(ui) {}

Alerts::~Alerts() {
  if (auto v = view_.lock()) v->removeSelf();
}

AlertId Alerts::show(std::string title, std::string text, std::vector<std::string> buttons,
                     std::function<void(int)> onClose) {
  if (buttons.empty()) buttons.push_back("OK");
  Entry e{nextId_++, AlertContent{std::move(title), std::move(text), std::move(buttons), std::move(onClose)}};
  AlertId id = e.id;
  queue_.push_back(std::move(e));
  if (!current_ && !closing_) openNext();
  return id;
}

bool Alerts::pressBack() {
  if (!current_) return false;
  const auto& buttons = current_->content.buttons;
  for (const char* cancel : {"Cancelar", "No", "Cerrar"}) {
    auto it = std::find(buttons.begin(), buttons.end(), cancel);
    if (it != buttons.end()) {
      pressIndex(static_cast<int>(it - buttons.begin()) + 1);
      return true;
    }
  }
  if (buttons.size() == 1) pressIndex(1);
  return true;
}

const AlertContent* Alerts::current() const { return current_ ? &current_->content : nullptr; }

Node* Alerts::view() const { return view_.lock().get(); }

void Alerts::openNext() {
  if (current_ || queue_.empty()) return;
  current_ = std::make_unique<Entry>(std::move(queue_.front()));
  queue_.pop_front();
  currentId_ = current_->id;
  build();
}

void Alerts::build() {
  Stage& stage = ui_.stage;
  const float W = stage.contentWidth(), H = stage.contentHeight();
  auto& root = stage.alertLayer().add<Group>("alert");
  view_ = root.weak();

  // The dimmed layer takes every touch, so nothing beneath can be touched.
  auto& dim = root.add<Rect>(W, H, Color::rgb(0, 0, 0, 0.4f));
  dim.anchorX = dim.anchorY = 0;
  dim.modal = true;
  dim.hitTestable = true;
  dim.setTouchHandler([](const TouchEvent&) { return true; });
  root.toFront();

  const AlertContent& content = current_->content;
  const float textWidth = kPanelWidth - 2 * kPadding;
  auto& panel = root.add<Group>("alertPanel");
  auto& box = panel.add<Rect>(kPanelWidth, 10, Color::rgb(0.97f, 0.97f, 0.97f));
  box.anchorY = 0;
  box.cornerRadius = 12;
  box.hitTestable = true;

  float yPos = kPadding;
  if (!content.title.empty()) {
    auto& title = panel.add<Text>(ui_.fonts, content.title,
                                  TextStyle{Font{"default", 17, true}, Color::black(), TextAlign::Center, textWidth});
    title.anchorY = 0;
    title.y = yPos;
    title.name = "alertTitle";
    yPos += title.height() + 6;
  }
  if (!content.text.empty()) {
    auto& body = panel.add<Text>(ui_.fonts, content.text,
                                 TextStyle{Font{"default", 13, false}, Color::black(), TextAlign::Center, textWidth});
    body.anchorY = 0;
    body.y = yPos;
    body.name = "alertText";
    yPos += body.height();
  }
  yPos += kPadding;

  // Two buttons side by side, otherwise one under the other.
  const std::size_t n = content.buttons.size();
  const bool row = n <= 2;
  auto& sep = panel.add<Rect>(kPanelWidth, 1, Color::rgb(0.8f, 0.8f, 0.8f));
  sep.anchorY = 0;
  sep.y = yPos;
  for (std::size_t i = 0; i < n; ++i) {
    ButtonOptions o;
    o.label = content.buttons[i];
    o.font = Font{"default", 16, i + 1 == n && n > 1};
    o.labelColor = kButtonText;
    o.labelOverColor = Color::rgb(0.0f, 0.3f, 0.6f);
    o.width = row ? kPanelWidth / static_cast<float>(n) : kPanelWidth;
    o.height = kButtonHeight;
    o.overFill = Color::rgb(0.85f, 0.85f, 0.85f);
    o.fill = Color::transparent();
    int index = static_cast<int>(i) + 1;
    AlertId id = current_->id;
    o.onRelease = [this, id, index] {
      if (currentId_ == id) close(index);
    };
    auto& b = panel.add<Button>(ui_, std::move(o));
    if (row) {
      b.x = -kPanelWidth / 2 + b.width() * (static_cast<float>(i) + 0.5f);
      b.y = yPos + kButtonHeight / 2;
    } else {
      b.y = yPos + kButtonHeight * (static_cast<float>(i) + 0.5f);
    }
  }
  yPos += row ? kButtonHeight : kButtonHeight * static_cast<float>(n);
  box.setSize(kPanelWidth, yPos);
  panel.x = W / 2;
  panel.y = std::max(0.0f, (H - yPos) / 2);
}

void Alerts::close(int index) {
  if (!current_) return;
  std::unique_ptr<Entry> closing = std::move(current_);
  currentId_ = 0;
  if (auto v = view_.lock()) v->removeSelf();
  view_.reset();
  closing_ = true;
  if (closing->content.onClose) closing->content.onClose(index);
  closing_ = false;
  openNext();
}

void Alerts::cancel(AlertId id) {
  if (current_ && current_->id == id) {
    close(0);
    return;
  }
  auto it = std::find_if(queue_.begin(), queue_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == queue_.end()) return;
  Entry e = std::move(*it);
  queue_.erase(it);
  if (e.content.onClose) e.content.onClose(0);
}

bool Alerts::press(const std::string& label) {
  if (!current_) return false;
  const auto& b = current_->content.buttons;
  auto it = std::find(b.begin(), b.end(), label);
  if (it == b.end()) return false;
  close(static_cast<int>(it - b.begin()) + 1);
  return true;
}

bool Alerts::pressIndex(int index) {
  if (!current_ || index < 1 || index > static_cast<int>(current_->content.buttons.size())) return false;
  close(index);
  return true;
}

}  // namespace mg::ui
