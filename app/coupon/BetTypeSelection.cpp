#include "app/coupon/BetTypeSelection.h"

#include "app/core/ObtainDocument.h"
#include "app/core/SettingsRecord.h"
#include "app/core/Storage.h"
#include "app/coupon/BetTypeSource.h"
#include "app/coupon/CouponScreens.h"
#include "app/coupon/CouponTexts.h"
#include "app/coupon/model/BetTypeCode.h"
#include "app/screens/menu/SwitchScreen.h"
#include "app/data/CacheFiles.h"
#include "app/data/Requests.h"
#include "app/screens/menu/JornadaPicker.h"
#include "app/screens/menu/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kTextGap = 6;
constexpr float kMinRowTextSize = 7;
constexpr float kPriceSize = 14;
// Room for a row's price: "345,00€" at its full size, a longer one shrunk.
constexpr float kPriceRoom = 80;

constexpr float kHeaderHeight = 40;
constexpr float kRowHeight = 50;
constexpr float kPickerTop = 80;
constexpr platform::Millis kSwitchDelay = 250;
constexpr platform::Millis kDownloadDelay = 1000;
constexpr ui::Color kHeaderColor = kNavy;
constexpr ui::Color kHeadingColor = ui::Color::rgb(0.16f, 0.2f, 0.28f);
constexpr ui::Color kRowColor = ui::Color::rgb(0.98f, 0.99f, 1.0f, 0.92f);
constexpr ui::Color kUnplayableColor = ui::Color::rgb(0.55f, 0.57f, 0.6f);

// A picked jornada whose document is at hand becomes the selected one: the
// coupon added for it may be filled although it is not open.
void adopt(AppState& app, const platform::Files& files, JornadaDocument document) {
  app.setAddedCouponEditable(true);
  selectJornada(app, files, std::move(document));
}

}  // namespace

BetTypeSelection::BetTypeSelection(AppContext& context) : context_(context) {}

BetTypeSelection::~BetTypeSelection() = default;

std::unique_ptr<ui::Scene> makeSelquinScene(AppContext& context) {
  return std::make_unique<BetTypeSelection>(context);
}

void BetTypeSelection::create(ui::Group& view, const ui::SceneParams&) {
  AppState& app = context_.state;
  ui::Ui& ui = context_.ui;
  view_ = &view;
  app.escena = "selquin";
  app.setAddedCouponEditable(app.current && app.current->isClosed());

  const float width = ui.stage.contentWidth();
  const float height = ui.stage.contentHeight();
  auto& background = view.add<ui::Image>("menu.png", width, height);
  background.anchorX = background.anchorY = 0;
  background.touchEnabled = false;

  auto loaded = loadBetTypes(context_.services.files);
  if (loaded) table_ = std::move(loaded->table);

  ui::TableViewOptions options;
  options.top = kHeaderHeight;
  options.width = width;
  options.height = height - kHeaderHeight;
  options.bounce = false;
  options.emptySpaceAfterLastRow = 60;
  options.rowColor = kRowColor;
  options.categoryColor = kHeadingColor;
  options.onRowRender = [this, width](ui::TableRow& row) { renderRow(row.index, *row.view, width, row.height); };
  list_ = &view.add<ui::TableView>(ui, options);
  list_->name = "betTypes";
  for (const BetTypeRow& row : table_.rows) {
    ui::TableRowLayout layout;
    layout.height = kRowHeight;
    layout.isCategory = row.isHeading;
    list_->insertRow(layout);
  }

  auto& band = view.add<ui::Rect>(width, kHeaderHeight, kHeaderColor);
  band.anchorX = band.anchorY = 0;
  title_ = &view.add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", 13, true}, ui::Color::white()});
  title_->name = "title";
  title_->anchorX = 0;
  title_->x = 8;
  title_->y = kHeaderHeight / 2;
  setTitle(app.jornada ? app.jornada->jornada() : std::nullopt);

  ui::ButtonOptions picker;
  picker.name = "sjor1.png";
  picker.defaultImage = "sjor1.png";
  picker.onEvent = [this](const ui::ButtonEvent& e) {
    if (e.phase == ui::TouchPhase::Began || e.phase == ui::TouchPhase::Ended)
      onPickerButton(*e.button, e.phase == ui::TouchPhase::Began);
  };
  auto& button = view.add<ui::Button>(ui, picker);
  button.x = width - 22;
  button.y = kHeaderHeight / 2;

  if (!loaded) ui.alerts.show("Error", std::string(kReinstallMessage), {"Ok"});
}

void BetTypeSelection::hide(ui::ScenePhase phase) {
  if (phase != ui::ScenePhase::Will) return;
  liveDownload_.cancel();
}

void BetTypeSelection::setTitle(const std::optional<std::string>& number) {
  title_->setText(std::string(kSelectionTitlePrefix) + number.value_or(""));
}

void BetTypeSelection::renderRow(int index, ui::Group& rowView, float width, float height) {
  if (index < 1 || index > static_cast<int>(table_.rows.size())) return;
  const BetTypeRow& row = table_.rows[static_cast<std::size_t>(index - 1)];
  ui::Ui& ui = context_.ui;
  if (row.isHeading) {
    auto& heading = rowView.add<ui::Text>(ui.fonts, row.heading,
                                          ui::TextStyle{ui::Font{"default", 14, true}, ui::Color::white()});
    heading.anchorX = 0;
    heading.x = 10;
    heading.y = height / 2;
    heading.touchEnabled = false;
    return;
  }
  // A reduced or conditioned row whose code this app does not know would
  // only ever say "Jugada no disponible": it is shown greyed, with the reason
  // in place of its detail, and cannot be chosen.
  const bool playable = playableBetType(row.code());
  const ui::Color ink = playable ? ui::Color::black() : kUnplayableColor;
  const std::string detailText = playable ? row.detail : std::string(kBetTypeUnplayableDetail);
  auto& title = rowView.add<ui::Text>(ui.fonts, row.title, ui::TextStyle{ui::Font{"default", 13, true}, ink});
  title.anchorX = 0;
  title.x = 8;
  title.y = 16;
  title.touchEnabled = false;
  auto& detail = rowView.add<ui::Text>(ui.fonts, detailText, ui::TextStyle{ui::Font{"default", 10, false}, ink});
  detail.name = "detail" + std::to_string(index);
  detail.anchorX = 0;
  detail.x = 8;
  detail.y = 35;
  detail.touchEnabled = false;

  constexpr float kChooseButtonRight = 30;
  const auto buttonSize = ui.images.sizeOf("s2.png");
  const float buttonLeft = width - kChooseButtonRight - (buttonSize ? buttonSize->width : 0) / 2;
  if (playable) {
    ui::ButtonOptions choose;
    choose.name = "choose" + std::to_string(index);
    choose.defaultImage = "s2.png";
    const BetTypeRow copy = row;
    choose.onEvent = [this, copy](const ui::ButtonEvent& e) {
      if (e.phase == ui::TouchPhase::Began) this->choose(*e.button, copy);
    };
    auto& button = rowView.add<ui::Button>(ui, choose);
    button.x = width - kChooseButtonRight;
    button.y = height / 2;
  }

  // The price stands against the choose button, shrinking (never cut) into
  // its room; the title and the detail keep left of it, shrinking when long.
  auto& price = rowView.add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", kPriceSize, true}, ink});
  price.name = "price" + std::to_string(index);
  price.anchorX = 1;
  price.x = buttonLeft - kTextGap;
  price.y = height / 2;
  price.touchEnabled = false;
  ui::fitTextNode(ui.fonts, price, row.price, kPriceSize, kPriceRoom, kMinRowTextSize);
  const float room = price.x - price.width() - kTextGap - title.x;
  ui::fitTextNode(ui.fonts, title, row.title, 13, room, kMinRowTextSize);
  ui::fitTextNode(ui.fonts, detail, detailText, 10, room, kMinRowTextSize);
}

void BetTypeSelection::choose(ui::Button& button, const BetTypeRow& row) {
  AppState& app = context_.state;
  button.setDefaultImage(button.options().defaultImage == "s1.png" ? "s2.png" : "s1.png");
  app.choosen = row.code();
  *app.winner = Prediction::cleared();
  app.filtros = {};
  app.nombre = "Jugada";
  if (switching_) return;
  switching_ = true;
  // The back key may have left the screen meanwhile: then it stays left.
  after(kSwitchDelay, guardWhileShown([this] { switchScreen(context_.ui, "quini"); }));
}

void BetTypeSelection::onPickerButton(ui::Button& button, bool began) {
  if (began) {
    pickerImageFlipped_ = !pickerImageFlipped_;
    button.setDefaultImage(pickerImageFlipped_ ? "sjor2.png" : "sjor1.png");
    return;
  }
  if (!picker_.expired()) return;  // one wheel at a time
  ui::Group& picker =
      JornadaPicker::open(context_, *view_, kPickerTop, [this](std::string number) { pickJornada(number); });
  picker_ = picker.weak();
}

void BetTypeSelection::pickJornada(const std::string& number) {
  AppState& app = context_.state;
  const platform::Files& files = context_.services.files;
  if (app.current && (app.current->jornada() != number || app.current->isClosed())) app.choosen.reset();

  auto retitle = guard([this, number] { setTitle(number); });

  // The downloads are the App's work and start a second later, so that
  // leaving the screen meanwhile does not stop them; their outcome still
  // selects the document, and only the title needs the screen. The App
  // going cancels them, with what they would do.
  WorkScope& work = context_.work;
  // The handle of the later download (the live document), cancelled when
  // the screen is hidden; started after that, nobody cancels it any more.
  auto keepLive = guardWhileShown([this](RequestHandle handle) { liveDownload_ = handle; });
  auto laterDownload = [&work, keepLive, number](const RequestPlan& plan, platform::DownloadListener listener) {
    work.after(kDownloadDelay, [&work, keepLive, number, plan, listener] {
      work.request(plan, listener);
      if (auto live = liveRequest(number)) keepLive(work.request(*live));
    });
    return RequestHandle();
  };
  AppState* state = &app;
  const platform::Files* folder = &files;
  ui::Ui* ui = &context_.ui;
  obtainJornada(files, laterDownload, number, ObtainOptions{true, app.isInternet},
                [state, folder, ui, retitle](ObtainedJornada obtained) {
                  if (obtained.document) {
                    adopt(*state, *folder, std::move(*obtained.document));
                    retitle();
                    return;
                  }
                  switch (obtained.missing) {
                    case DocumentMissing::NoSuchNumber:
                    case DocumentMissing::Offline:
                      break;
                    case DocumentMissing::NotDownloaded:
                    case DocumentMissing::CacheUnreadable:
                      ui->alerts.show("Error", std::string(kJornadaNotDownloaded));
                      break;
                    case DocumentMissing::NoDocument:
                    case DocumentMissing::ArrivedUnreadable:
                      ui->alerts.show("Error", std::string(kJornadaUnavailableText), {"Ok"});
                      break;
                  }
                });
}

}  // namespace mg::app
