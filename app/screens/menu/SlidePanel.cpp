#include "app/screens/menu/SlidePanel.h"

#include "platform/ui/ClipContainer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

struct SlidePanel::State {
  ui::Ui& ui;
  float height = 0;
  bool shown = false;
  std::weak_ptr<ui::Node> panel;
  std::function<void()> onTitle;
  std::function<bool()> titleEnabled;

  ui::ClipContainer* node() const {
    auto p = panel.lock();
    return p ? static_cast<ui::ClipContainer*>(p.get()) : nullptr;
  }
};

namespace {

void slide(const std::shared_ptr<SlidePanel::State>& state);

}  // namespace

SlidePanel::SlidePanel(AppContext& context, ui::Group& parent, std::function<void()> onTitle,
                       std::function<bool()> titleEnabled)
    : state_(std::make_shared<State>(State{context.ui, context.ui.stage.contentHeight(), false, {},
                                           std::move(onTitle), std::move(titleEnabled)})) {
  auto& ui = context.ui;
  auto& panel = parent.add<ui::ClipContainer>(kSlidePanelWidth, kSlidePanelHeight);
  panel.name = "SlidePanel";
  panel.x = ui.stage.contentWidth() / 2;
  panel.y = hiddenY(state_->height);
  panel.hitTestable = true;
  state_->panel = panel.weak();

  const ui::Size background = ui.images.sizeOr("slide.png", ui::Size{kSlidePanelWidth, kSlidePanelHeight});
  auto& image = panel.add<ui::Image>("slide.png", background.width, background.height);
  image.touchEnabled = false;

  auto& title = panel.add<ui::Text>(
      ui.fonts, kSlidePanelTitle,
      ui::TextStyle{ui::Font{"default", 17, true}, ui::Color::white(), ui::TextAlign::Center});
  title.name = "SlidePanelTitle";
  title.y = 7;

  std::weak_ptr<State> weak = state_;
  title.setTouchHandler([weak](const ui::TouchEvent& e) {
    auto state = weak.lock();
    if (!state) return true;
    if (e.phase != ui::TouchPhase::Began) return true;
    if (state->titleEnabled && !state->titleEnabled()) return true;
    // A copy: the action may switch screens and free this panel.
    auto action = state->onTitle;
    if (action) action();
    return true;
  });
  panel.setTouchHandler([weak](const ui::TouchEvent& e) {
    auto state = weak.lock();
    if (state && e.phase == ui::TouchPhase::Began) slide(state);
    return true;
  });
}

SlidePanel::~SlidePanel() = default;

namespace {

ui::TweenTo toHeight(float y) {
  ui::TweenTo target;
  target.y = y;
  return target;
}

void slide(const std::shared_ptr<SlidePanel::State>& state) {
  ui::ClipContainer* panel = state->node();
  if (!panel) return;
  auto& transitions = state->ui.transitions;
  transitions.cancelAll(*panel);
  std::weak_ptr<SlidePanel::State> weak = state;
  const float h = state->height;
  if (!state->shown) {
    transitions.to(*panel, toHeight(SlidePanel::shownY(h)),
                   ui::TweenOptions{kSlideMs, 0, ui::Easing::InOutExpo, [weak] {
                                      if (auto s = weak.lock()) s->shown = true;
                                    }});
  } else {
    transitions.to(*panel, toHeight(SlidePanel::belowY(h)),
                   ui::TweenOptions{kSlideMs, 0, ui::Easing::InOutExpo, [weak, h] {
                                      auto s = weak.lock();
                                      if (!s) return;
                                      if (auto* p = s->node()) p->y = SlidePanel::hiddenY(h);
                                      s->shown = false;
                                    }});
  }
}

}  // namespace

bool SlidePanel::shown() const { return state_->shown; }

void SlidePanel::bringToFront() {
  if (auto* panel = state_->node()) panel->toFront();
}

ui::ClipContainer* SlidePanel::node() const { return state_->node(); }

}  // namespace mg::app
