#include "app/screens/menu/MenuScene.h"

#include "app/core/AdvertPacing.h"
#include "app/screens/menu/ButtonStyle.h"
#include "app/screens/menu/JornadaPicker.h"
#include "app/screens/menu/MenuTexts.h"
#include "app/screens/menu/Palette.h"
#include "app/screens/menu/SwitchScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr ui::Color kRed = ui::Color::rgb(0.82f, 0.06f, 0.06f);

}  // namespace

MenuScene::MenuScene(AppContext& context, std::shared_ptr<MenuRequests> requests)
    : context_(context), ads_(context.services.ads), requests_(std::move(requests)) {}

void MenuScene::create(ui::Group& view, const ui::SceneParams&) {
  auto& state = context_.state;
  state.escena = "menu";
  state.setAddedCouponEditable(false);
  ads_.show(platform::AdKind::Banner);
  countAdvertEvent(state, AdvertEvent::MenuCreated);

  build(view);

  // Guarded: a download may end after this visit of the menu is gone.
  requests_->setListener(guard(
      [this](const JornadaDocument& document) { showJornada(document); }));
  requests_->menuCreated();
}

void MenuScene::build(ui::Group& view) {
  auto& ui = context_.ui;
  const float w = context_.state.W > 0 ? static_cast<float>(context_.state.W) : ui.stage.contentWidth();
  const float h = context_.state.H > 0 ? static_cast<float>(context_.state.H) : ui.stage.contentHeight();
  const float cx = w / 2;

  auto& background = view.add<ui::Image>("menu.png", w, h);
  background.x = cx;
  background.y = h / 2;

  const ui::Size logoSize = ui.images.sizeOr("logo.png", ui::Size{250, 64});
  auto& logo = view.add<ui::Image>("logo.png", logoSize.width, logoSize.height);
  logo.x = cx;
  logo.y = h * 0.09f;

  auto& title = view.add<ui::Text>(
      ui.fonts, kMenuTitle,
      ui::TextStyle{ui::Font{"default", 20, true}, kDarkBlue, ui::TextAlign::Center});
  title.x = cx;
  title.y = h * 0.19f;

  auto select = filledButton(kSelectJornadaButton, 220, 38, 16, kBlueButton);
  select.onRelease = [this] { openPicker(); };
  auto& selectButton = view.add<ui::Button>(ui, std::move(select));
  selectButton.x = cx;
  selectButton.y = h * 0.27f;

  auto& selected = view.add<ui::Text>(
      ui.fonts, selectedJornadaText(context_.state.jornada),
      ui::TextStyle{ui::Font{"default", 16, false}, kDarkBlue, ui::TextAlign::Center});
  selected.name = "selectedJornada";
  selected.x = cx;
  selected.y = h * 0.35f;
  selected_ = &selected;

  auto& jackpot = view.add<ui::Text>(
      ui.fonts, "", ui::TextStyle{ui::Font{"default", 17, true}, kRed, ui::TextAlign::Center});
  jackpot.name = "jackpot";
  jackpot.x = cx;
  jackpot.y = h * 0.405f;
  jackpot_ = &jackpot;

  const float rows[] = {0.5f, 0.615f, 0.73f, 0.84f};
  for (std::size_t i = 0; i < std::size(kMenuDestinations); ++i) {
    const auto& destination = kMenuDestinations[i];
    // The fourth button is smaller than the first three.
    const bool small = i == 3;
    auto options = small ? filledButton(destination.label, 200, 40, 16, kBlueButton)
                         : filledButton(destination.label, 284, 50, 17, kGreenButton);
    const std::string scene = destination.scene;
    options.onRelease = [&ui, scene] { switchScreen(ui, scene); };
    auto& button = view.add<ui::Button>(ui, std::move(options));
    button.x = cx;
    button.y = h * rows[i];
  }
}

void MenuScene::openPicker() {
  if (picker_.lock()) return;
  const float top = context_.ui.stage.contentHeight() / 2;
  auto requests = requests_;
  auto& picker = JornadaPicker::open(context_, view(), top, [requests](std::string number) {
    requests->picked(number);
  });
  picker_ = picker.weak();
}

void MenuScene::showJornada(const JornadaDocument& document) {
  if (selected_) selected_->setText(selectedJornadaText(document));
  if (jackpot_) jackpot_->setText(jackpotText(document));
}

void MenuScene::hide(ui::ScenePhase) { ads_.hide(); }

void MenuScene::destroy() { ads_.hide(); }

ui::SceneFactory menuSceneFactory(AppContext& context) {
  auto requests = std::make_shared<MenuRequests>(context);
  return [&context, requests]() -> std::unique_ptr<ui::Scene> {
    return std::make_unique<MenuScene>(context, requests);
  };
}

}  // namespace mg::app
