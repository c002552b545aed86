#include "app/saved/SaveDialog.h"

#include "app/core/SettingsRecord.h"
#include "app/saved/SaveName.h"
#include "app/screens/menu/ButtonStyle.h"
#include "app/saved/SavedScreens.h"
#include "app/saved/SavedTexts.h"
#include "app/screens/menu/Palette.h"
#include "app/screens/menu/SlidePanel.h"
#include "app/screens/menu/SwitchScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr ui::Color kTitleColor = kNavy;
constexpr ButtonColors kSaveButton{ui::Color::rgb(0.0f, 0.55f, 0.25f), ui::Color::rgb(0.0f, 0.4f, 0.18f)};
// Room for more than the 15 bytes a name may have, so that a longer name
// reaches the check and its alert rather than being cut without a word.
constexpr std::size_t kFieldMaxBytes = 64;

ui::Text& addText(ui::Group& view, ui::Ui& ui, std::string_view text, float size, bool bold, float y,
                  ui::Color color = ui::Color::black()) {
  auto& node = view.add<ui::Text>(ui.fonts, std::string(text),
                                  ui::TextStyle{ui::Font{"default", size, bold}, color, ui::TextAlign::Center});
  node.x = ui.stage.contentWidth() / 2;
  node.y = y;
  node.touchEnabled = false;
  return node;
}

}  // namespace

std::unique_ptr<ui::Scene> makeSaveDialogScene(AppContext& context) { return std::make_unique<SaveDialog>(context); }

SaveDialog::SaveDialog(AppContext& context) : context_(context) {}

SaveDialog::~SaveDialog() = default;

void SaveDialog::create(ui::Group& view, const ui::SceneParams&) {
  AppState& app = context_.state;
  ui::Ui& ui = context_.ui;
  app.escena = "getfile";
  edited_ = false;
  keeping_ = false;

  const float width = ui.stage.contentWidth();
  auto& title = addText(view, ui, kSaveTitle, 22, true, 60, kTitleColor);
  title.name = "saveTitle";
  // The editor prepares save before it comes here; should it ever be missing
  // the selected jornada tells the same number.
  std::string number;
  if (app.save)
    number = app.save->jornada;
  else if (app.jornada)
    number = app.jornada->jornada().value_or("");
  auto& jornada = addText(view, ui, std::string(kSaveJornadaPrefix) + number, 16, false, 95);
  jornada.name = "saveJornada";
  addText(view, ui, kSaveHint, 13, false, 140).name = "saveHint";

  ui::TextFieldOptions options;
  options.name = "saveName";
  options.width = width * 2 / 3;
  options.height = 32;
  options.maxBytes = kFieldMaxBytes;
  options.onUserInput = [this](const ui::TextFieldEvent& e) {
    if (e.phase != ui::TextFieldPhase::Editing) return;
    context_.state.SelectedFile = e.text;
    edited_ = true;
  };
  auto& field = view.add<ui::TextField>(ui, options);
  field.x = width / 2;
  field.y = 175;
  field_ = field.weak();

  auto ok = filledButton(std::string(kSaveOk), 90, 36, 16, kSaveButton, 6);
  ok.name = std::string(kSaveOk);
  ok.onRelease = [this] { confirm(); };
  auto& button = view.add<ui::Button>(ui, ok);
  button.x = width / 2;
  button.y = 230;

  panel_ = std::make_unique<SlidePanel>(context_, view, [this] { leave(); });
}

void SaveDialog::hide(ui::ScenePhase phase) {
  if (phase != ui::ScenePhase::Will) return;
  // The keyboard closes with the screen, and nothing typed later reaches it.
  if (auto field = field_.lock()) {
    static_cast<ui::TextField&>(*field).releaseFocus();
    field->removeSelf();
  }
  field_.reset();
  leaving_ = true;
}

void SaveDialog::confirm() {
  if (!edited_ || leaving_ || keeping_) return;
  AppState& app = context_.state;
  const std::string name = app.SelectedFile;
  if (!isAcceptedSaveName(name)) {
    context_.ui.alerts.show(std::string(kInvalidNameTitle), std::string(kInvalidNameText),
                            {std::string(kOkButton)});
    return;
  }
  app.nombre = name;
  insertSavedQuiniela(app, context_.services.files, makeSavedQuiniela(app, name));
  // Where the folder reaches lasting storage only later, the save is done
  // when the keeper says so: the dialog stays until then, and a failed keep
  // has had its alert (reportRecordWriteFailures) by the time it leaves.
  if (platform::DocumentsKeeper* keeper = context_.services.keeper) {
    keeping_ = true;
    keeper->whenKept(guard([this](bool) {
      keeping_ = false;
      leave();
    }));
    return;
  }
  leave();
}

void SaveDialog::leave() {
  if (leaving_) return;
  leaving_ = switchScreen(context_.ui, "quini");
}

}  // namespace mg::app
