#include "app/saved/SavedListScreen.h"

#include <algorithm>

#include "app/core/SettingsRecord.h"
#include "app/saved/SavedRowTexts.h"
#include "app/saved/SavedScreens.h"
#include "app/saved/SavedTexts.h"
#include "app/saved/ShareMessage.h"
#include "app/screens/menu/HintLine.h"
#include "app/screens/menu/Palette.h"
#include "app/screens/menu/SwitchScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kRowHeight = 60;
// Room above the first row, so its name does not touch the screen's top edge.
constexpr float kListTop = 10;
constexpr float kButtonSize = 30;
constexpr platform::Millis kSwitchDelay = 250;
constexpr ui::Color kNameColor = kNavy;
constexpr ui::Color kDetailColor = ui::Color::rgb(0.25f, 0.25f, 0.25f);
constexpr ui::Color kSeparatorColor = ui::Color::rgb(0.85f, 0.85f, 0.85f);

ui::Text& addRowText(ui::Group& row, ui::Ui& ui, std::string text, float size, bool bold, float y,
                     ui::Color color) {
  auto& node = row.add<ui::Text>(ui.fonts, std::move(text), ui::TextStyle{ui::Font{"default", size, bold}, color});
  node.anchorX = 0;
  node.anchorY = 0;
  node.x = 10;
  node.y = y;
  node.touchEnabled = false;
  return node;
}

}  // namespace

std::unique_ptr<ui::Scene> makeSavedListScene(AppContext& context) {
  return std::make_unique<SavedListScreen>(context);
}

SavedListScreen::SavedListScreen(AppContext& context) : context_(context) {}

SavedListScreen::~SavedListScreen() = default;

void SavedListScreen::create(ui::Group& view, const ui::SceneParams&) {
  AppState& app = context_.state;
  ui::Ui& ui = context_.ui;
  view_ = &view;
  app.escena = "tusquin";
  app.setAddedCouponEditable(false);
  saves_ = app.gameSettings && app.gameSettings->saves ? app.gameSettings->saves : app.saves;
  if (!saves_) saves_ = std::make_shared<SavedList>();

  if (saves_->empty()) {
    // The empty list's free area says where entries come from; the alert
    // comes above it.
    addHintLine(ui, view, std::string(kNoSavesHint), kListTop + 60);
    alert_ = ui.alerts.show(std::string(kNoSavesTitle), std::string(kNoSavesText), {std::string(kOkButton)},
                            guardWhileShown([this](int) {
                              alert_ = 0;
                              switchToEditor();
                            }));
    return;
  }

  ui::TableViewOptions options;
  options.top = kListTop;
  options.width = ui.stage.contentWidth();
  options.height = std::max(0.0f, ui.stage.contentHeight() - kListTop);
  options.bounce = false;
  options.rowColor = ui::Color::transparent();
  options.onRowRender = [this](ui::TableRow& row) { renderRow(row.index, *row.view, row.width, row.height); };
  list_ = &view.add<ui::TableView>(ui, options);
  list_->name = "savedList";
  for (std::size_t i = 0; i < saves_->size(); ++i) {
    ui::TableRowLayout layout;
    layout.height = kRowHeight;
    list_->insertRow(layout);
  }
}

void SavedListScreen::hide(ui::ScenePhase phase) {
  if (phase == ui::ScenePhase::Will) stopAll();
}

void SavedListScreen::destroy() { stopAll(); }

void SavedListScreen::stopAll() {
  fetch_.cancel();
  // An alert of this screen does not stay over the next one.
  if (alert_ != 0) context_.ui.alerts.cancel(alert_);
  alert_ = 0;
}

void SavedListScreen::renderRow(int index, ui::Group& rowView, float width, float height) {
  if (index < 1 || index > static_cast<int>(saves_->size())) return;
  const std::size_t i = static_cast<std::size_t>(index - 1);
  const SavedQuiniela& entry = (*saves_)[i];
  ui::Ui& ui = context_.ui;

  addRowText(rowView, ui, entry.nombre, 15, true, 3, kNameColor).name = "nombre";
  addRowText(rowView, ui, savedRowBetText(entry), 10, false, 22, kDetailColor).name = "betType";
  addRowText(rowView, ui, savedRowJornadaText(entry), 9, false, 35, kDetailColor).name = "jornada";
  auto& line = rowView.add<ui::Rect>(width, 1, kSeparatorColor);
  line.anchorX = line.anchorY = 0;
  line.y = height - 1;
  line.touchEnabled = false;

  auto addButton = [&](std::string_view image, float x, std::function<void(ui::Button&)> action) {
    ui::ButtonOptions options;
    options.name = std::string(image);
    options.defaultImage = std::string(image);
    options.width = options.height = kButtonSize;
    options.onEvent = [action = std::move(action)](const ui::ButtonEvent& e) {
      if (e.phase == ui::TouchPhase::Began && e.button) action(*e.button);
    };
    auto& button = rowView.add<ui::Button>(ui, options);
    button.x = x;
    button.y = height / 2;
  };
  addButton(kOpenImage, width - 110, [this, i](ui::Button& button) { open(i, &button); });
  addButton(kShareImage, width - 70, [this, i](ui::Button&) { share(i); });
  addButton(kDeleteImage, width - 30, [this, i](ui::Button&) { remove(i); });
}

void SavedListScreen::open(std::size_t index, ui::Button* button) {
  if (busy_ || !shown() || index >= saves_->size()) return;
  busy_ = true;
  std::weak_ptr<ui::Node> pressed;
  if (button) {
    button->setDefaultImage(std::string(kOpenPressedImage));
    pressed = button->weak();
  }
  const SavedQuiniela entry = (*saves_)[index];
  fetch_ = obtainEntryJornada(context_, entry.jornada, guardWhileShown([this, entry, pressed](EntryJornada got) {
    if (!got.document) {
      if (auto node = pressed.lock()) static_cast<ui::Button&>(*node).setDefaultImage(std::string(kOpenImage));
      failed(got.failure);
      return;
    }
    loadEntry(entry, std::move(*got.document));
    switchToEditorLater();
  }));
}

void SavedListScreen::share(std::size_t index) {
  if (busy_ || !shown() || index >= saves_->size()) return;
  busy_ = true;
  showShareLayer();
  const SavedQuiniela entry = (*saves_)[index];
  fetch_ = obtainEntryJornada(context_, entry.jornada, guardWhileShown([this, entry](EntryJornada got) {
    if (!got.document) {
      removeShareLayer();
      failed(got.failure);
      return;
    }
    loadEntry(entry, std::move(*got.document));
    const AppState& app = context_.state;
    const std::string message =
        shareMessage(app.nombre.value_or(""), *app.jornada, app.choosen.value_or(""), *app.winner,
                     bets::filtersLine(app.filtros));
    platform::Device& device = context_.services.device;
    if (device.sharesByClipboard()) {
      // Said over the editor that comes up: the alert is not this screen's.
      const bool copied = device.copyToClipboard(message);
      context_.ui.alerts.show(std::string(kSharedTitle), std::string(copied ? kCopiedText : kCopyFailedText),
                              {std::string(kOkButton)});
    } else {
      // Whether WhatsApp is there to take it is not known here; the editor
      // comes up either way.
      device.openUrl(whatsappUrl(message));
    }
    switchToEditorLater();
  }));
}

void SavedListScreen::remove(std::size_t index) {
  if (busy_ || !shown() || index >= saves_->size()) return;
  busy_ = true;
  AppState& app = context_.state;
  // The list shown is the record's; deleting through the app state keeps the
  // two names on that one list.
  if (app.gameSettings) app.gameSettings->saves = saves_;
  app.saves = saves_;
  deleteSavedQuiniela(app, context_.services.files, index);
  switchToEditor();
}

void SavedListScreen::showShareLayer() {
  ui::Ui& ui = context_.ui;
  const float width = ui.stage.contentWidth();
  const float height = ui.stage.contentHeight();
  auto& layer = view_->add<ui::Group>("shareLayer");
  auto& cover = layer.add<ui::Rect>(width, height);
  cover.anchorX = cover.anchorY = 0;
  cover.gradient = ui::Gradient{ui::Color::rgb(1, 1, 1, 0.85f), ui::Color::rgb(0.6f, 0.6f, 0.6f, 0.85f)};
  // Nothing beneath can be touched while WhatsApp is being opened.
  cover.modal = true;
  cover.setTouchHandler([](const ui::TouchEvent&) { return true; });
  auto& text = layer.add<ui::Text>(
      ui.fonts, std::string(context_.services.device.sharesByClipboard() ? kCopyingText : kOpeningWhatsapp),
      ui::TextStyle{ui::Font{"default", 24, true}, ui::Color::black(), ui::TextAlign::Center});
  text.x = width / 2;
  text.y = height / 2;
  text.touchEnabled = false;
  shareLayer_ = layer.weak();
}

void SavedListScreen::removeShareLayer() {
  if (auto layer = shareLayer_.lock()) layer->removeSelf();
  shareLayer_.reset();
}

void SavedListScreen::loadEntry(const SavedQuiniela& entry, JornadaDocument document) {
  AppState& app = context_.state;
  loadSavedEntry(app, entry);
  // The record keeps the jornada it had: only the app state's changes.
  app.jornada = std::move(document);
}

void SavedListScreen::failed(std::string_view text) {
  busy_ = false;
  alert_ = context_.ui.alerts.show(std::string(kEntryJornadaTitle), std::string(text), {std::string(kOkButton)},
                                   guardWhileShown([this](int) { alert_ = 0; }));
}

void SavedListScreen::switchToEditorLater() {
  // The back key may have left the screen meanwhile: then it stays left.
  after(kSwitchDelay, guardWhileShown([this] { switchToEditor(); }));
}

void SavedListScreen::switchToEditor() {
  switchScreen(context_.ui, "quini");
}

}  // namespace mg::app
