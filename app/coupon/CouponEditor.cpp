#include "app/coupon/CouponEditor.h"

#include <algorithm>

#include "app/core/Outcome.h"
#include "app/core/SettingsRecord.h"
#include "app/core/Storage.h"
#include "app/core/startup/AdvertPacing.h"
#include "app/coupon/ChancesSheet.h"
#include "app/coupon/CouponLayout.h"
#include "app/coupon/CouponTexts.h"
#include "app/coupon/filters/FiltersSheet.h"
#include "app/coupon/model/BetTypeCode.h"
#include "app/coupon/model/CouponFilters.h"
#include "app/coupon/model/ForecastOdds.h"
#include "app/coupon/model/CouponTexts.h"
#include "app/coupon/model/OpenJornada.h"
#include "app/coupon/model/PredictionRules.h"
#include "app/coupon/model/Price.h"
#include "app/coupon/model/RandomFill.h"
#include "app/coupon/model/Validation.h"
#include "app/data/CacheFiles.h"
#include "app/data/LiveDocument.h"
#include "app/data/Requests.h"
#include "app/screens/menu/ButtonStyle.h"
#include "app/screens/menu/HintLine.h"
#include "app/screens/menu/Palette.h"
#include "app/screens/menu/SlidePanel.h"
#include "app/screens/menu/SwitchScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace L = coupon_layout;

namespace {

constexpr platform::Millis kBetTypeRefreshDelay = 1000;
constexpr platform::Millis kExportCheckPeriod = 1500;
constexpr ui::Color kBandColor = kNavy;
constexpr ui::Color kCheckColor = ui::Color::rgb(1.0f, 0.35f, 0.1f);  // orange-red
constexpr ui::Color kPriceColor = ui::Color::rgb(1.0f, 0.85f, 0.3f);
constexpr float kMessageY = L::kMessageBandTop + L::kMessageBandHeight / 2;
// The room on either side of the refresh button in the middle of the band.
constexpr float kBesideRefreshWidth = 128;
constexpr float kHeaderSize = 10;
constexpr float kHeaderGap = 6;
constexpr float kMessageSize = 10;
// Between a text of the bands and the button beside it, and at the edges.
constexpr float kBesideButtonGap = 4;
constexpr float kFiltersButtonWidth = 50;
constexpr float kBandMargin = 6;
// The price stands against the export button, shrinking (never cut) into
// this much room: a 14-triple coupon's "3587226.75€" fits.
constexpr float kPriceSize = 13;
constexpr float kPriceRoom = 84;

void showError(ui::Ui& ui, std::string_view text) { ui.alerts.show("Error", std::string(text), {"Ok"}); }

}  // namespace

CouponEditor::CouponEditor(AppContext& context, CouponExportFactory makeExport)
    : context_(context), makeExport_(std::move(makeExport)) {}

CouponEditor::~CouponEditor() = default;

std::unique_ptr<ui::Scene> makeQuiniScene(AppContext& context, CouponExportFactory makeExport) {
  return std::make_unique<CouponEditor>(context, std::move(makeExport));
}

std::unique_ptr<ui::Scene> makeQuiniScene(AppContext& context) { return makeQuiniScene(context, {}); }

std::optional<std::string> CouponEditor::jornadaNumber() const {
  if (!context_.state.jornada) return std::nullopt;
  return context_.state.jornada->jornada();
}

bool CouponEditor::reducedGrid() const {
  const auto& choosen = context_.state.choosen;
  return choosen && BetTypeCode::parse(*choosen).kind == BetKind::Reduced;
}

// --- creation -----------------------------------------------------------------

void CouponEditor::create(ui::Group& view, const ui::SceneParams&) {
  AppState& app = context_.state;
  ui::Ui& ui = context_.ui;
  view_ = &view;
  app.escena = "quini";
  face_ = faceOf(app);
  controls_ = faceControls(face_);
  refresh_ = ResultsRefresh(controls_.refresh);

  const float width = ui.stage.contentWidth();
  const float height = ui.stage.contentHeight();
  auto& background = view.add<ui::Image>("menu.png", width, height);
  background.anchorX = background.anchorY = 0;
  background.touchEnabled = false;

  ui::TabBarOptions tabs;
  tabs.width = width;
  tabs.height = L::kTabBarHeight;
  tabs.backgroundImage = "tabbarback.png";
  tabs.selectedLeftImage = "tabbarsell.png";
  tabs.selectedMiddleImage = "tabbarselm.png";
  tabs.selectedRightImage = "tabbarselr.png";
  tabs.labelColor = ui::Color::white();
  tabs.selectedLabelColor = ui::Color::rgb(1, 0, 0);
  tabs.tabs = {{std::string(kJornadaTab), jornadaNumber().value_or(""), "jtab.png", "", false},
               {std::string(kSavedTab), std::string(kSavedTab), "jlst.png", "", false},
               {std::string(kAddTab), std::string(kAddTab), "jadd.png", "", false}};
  tabs.onPress = [this](const std::string& id) { onTab(id); };
  tabs_ = &view.add<ui::TabBar>(ui, tabs);

  // The message and update lines exist on every face: the jornada tab's
  // results show their update time there too.
  message_ = &view.add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", 10, true}});
  message_->name = "couponMessage";
  update_ = &view.add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", 10, false}, ui::Color::white()});
  update_->anchorX = 0;
  update_->x = 6;
  update_->y = kMessageY;

  grid_ = std::make_unique<CouponGrid>(
      ui, view, L::kGridTop, height - L::kGridTop,
      CouponGridCallbacks{[this](ui::Image& cell, CellRef ref) { toggleSign(cell, ref); },
                          [this](ui::Image& box, int row) { toggleReduced(box, row); }});

  if (makeExport_) export_ = makeExport_(exportServices());
  if (controls_.bands) {
    layOutBands(view);
    drawQuin();
    loadPartidos();
    showHeader();
    if (isOpenJornada(app)) runChecks();
  } else {
    // An empty coupon tells how to start one, in the grid's free area.
    hint_ = addHintLine(ui, view, std::string(kAddHintText), L::kGridTop + 60).weak();
  }
  addPanel(view);
  scheduleBetTypeRefresh();
}

void CouponEditor::layOutBands(ui::Group& view) {
  ui::Ui& ui = context_.ui;
  const float width = ui.stage.contentWidth();
  auto& headerBand = view.add<ui::Rect>(width, L::kHeaderBandHeight + L::kMessageBandHeight, kBandColor);
  headerBand.anchorX = headerBand.anchorY = 0;
  headerBand.y = L::kHeaderBandTop;
  headerBand.name = "headerBand";
  // The band sits beneath the texts and buttons added after it.
  message_->toFront();
  update_->toFront();

  header_ = &view.add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", 10, true}, ui::Color::white()});
  header_->name = "header";
  header_->anchorX = 0;
  header_->x = 4;
  header_->y = L::kHeaderBandTop + L::kHeaderBandHeight / 2;

  price_ = &view.add<ui::Text>(ui.fonts, "", ui::TextStyle{ui::Font{"default", kPriceSize, true}, kPriceColor});
  price_->name = "price";
  price_->anchorX = 1;
  price_->y = header_->y;
  price_->visible = false;

  ui::ButtonOptions exportOptions;
  exportOptions.defaultImage = "ch1.png";
  exportOptions.onPress = [this] {
    if (export_) export_->pressed();
  };
  exportButton_ = &view.add<ui::Button>(ui, exportOptions);
  exportButton_->x = 252;
  exportButton_->y = header_->y;
  exportButton_->visible = false;
  price_->x = exportButton_->worldBounds().left - kBesideButtonGap;

  if (controls_.save) {
    ui::ButtonOptions saveOptions;
    saveOptions.defaultImage = "g1.png";
    saveOptions.onPress = [this] { onSave(); };
    saveButton_ = &view.add<ui::Button>(ui, saveOptions);
    saveButton_->x = width - 24;
    saveButton_->y = header_->y;
  }
  if (controls_.random) {
    ui::ButtonOptions randomOptions;
    randomOptions.defaultImage = "rnd.png";
    randomOptions.onRelease = [this] { onRandom(); };
    randomButton_ = &view.add<ui::Button>(ui, randomOptions);
    randomButton_->x = width - 20;
    randomButton_->y = kMessageY;
    chances_ = std::make_unique<ChancesButton>(ui, view, 6, kMessageY,
                                               [this] { return couponFigures(context_.state); });
    if (takesFilters(context_.state)) {
      auto filters = filledButton(std::string(kFiltersButton), kFiltersButtonWidth, 22, 10, kBlueButton);
      filters.onRelease = [this] { openFilters(); };
      filtersButton_ = &view.add<ui::Button>(ui, std::move(filters));
      filtersButton_->x = randomButton_->worldBounds().left - kBesideButtonGap - kFiltersButtonWidth / 2;
      filtersButton_->y = kMessageY;
    }
  }
  if (controls_.refresh) {
    ui::ButtonOptions refreshOptions;
    refreshOptions.defaultImage = "rf.png";
    refreshOptions.onRelease = [this] { refreshResults(); };
    refreshButton_ = &view.add<ui::Button>(ui, refreshOptions);
    refreshButton_->x = width / 2;
    refreshButton_->y = kMessageY;
  }
}

// The export holds no editor: it works through what is lent here, and the
// editor outlives it (it goes in destroy()).
ExportServices CouponEditor::exportServices() {
  platform::Services& services = context_.services;
  return ExportServices{context_.state,
                        context_.server,
                        context_.ui.alerts,
                        services.ads,
                        services.fileManager,
                        services.files,
                        services.device,
                        context_.ui.loop,
                        [this] { return messageText_; },
                        [this](std::string text) {
                          setMessage({std::move(text), MessageTone::Finding, MessageAlign::Centre});
                        },
                        [this](RequestHandle download) { downloads_[kColumns] = download; },
                        [&services, &settings = context_.settings] {
                          return services.probe.canConnect(settings.probeHost, settings.probePort,
                                                           settings.probeTimeoutMs);
                        }};
}

void CouponEditor::scheduleBetTypeRefresh() {
  AppState& app = context_.state;
  if (app.redjson || !app.isInternet) return;
  app.redjson = "si";
  // The App's work rather than the screen's: leaving the editor within the
  // second must not cost the run its only refresh of the table, and the App
  // going cancels it.
  std::function<void(RequestHandle)> keep =
      guard([this](RequestHandle h) { downloads_[kBetTypeTable] = h; });
  WorkScope& work = context_.work;
  work.after(kBetTypeRefreshDelay, [&work, keep] { keep(work.request(betTypeTableRequest())); });
}

// --- lifecycle ------------------------------------------------------------------

void CouponEditor::show(ui::ScenePhase phase, const ui::SceneParams&) {
  if (phase != ui::ScenePhase::Did || check_ != 0) return;
  check_ = every(kExportCheckPeriod, [this] {
    if (export_) export_->check();
  });
}

void CouponEditor::hide(ui::ScenePhase phase) {
  if (phase != ui::ScenePhase::Will) return;
  // Told before its download is cancelled below.
  if (export_) export_->left();
  for (RequestHandle& download : downloads_) download.cancel();
  if (check_ != 0) cancelTimer(check_);
  check_ = 0;
}

void CouponEditor::destroy() {
  if (check_ != 0) cancelTimer(check_);
  check_ = 0;
  export_.reset();
}

// --- header, checks and messages ----------------------------------------------

void CouponEditor::showHeader() {
  if (!header_) return;
  const AppState& app = context_.state;
  headerText_ = headerText(app.nombre, *app.winner) + "\n" + betTypeText(app.choosen.value_or("")) +
                filteredHeaderText(app);
  fitHeader();
}

// The header keeps left of the price while one is shown, else left of the
// buttons, shrinking for a long name.
void CouponEditor::fitHeader() {
  if (!header_) return;
  float right = context_.ui.stage.contentWidth();
  const std::initializer_list<const ui::Node*> priced{price_, exportButton_};
  for (const ui::Node* neighbour : priceShown_ ? priced : std::initializer_list<const ui::Node*>{})
    if (neighbour) right = std::min(right, neighbour->worldBounds().left);
  if (saveButton_) right = std::min(right, saveButton_->worldBounds().left);
  ui::fitTextNode(context_.ui.fonts, *header_, headerText_, kHeaderSize, right - kHeaderGap - header_->x,
                  L::kMinTextSize);
}

void CouponEditor::runChecks() {
  if (auto result = validateQuin(context_.state)) showCheck(*result);
}

void CouponEditor::showCheck(const CheckResult& result) {
  messageText_ = result.message;
  messageTone_ = MessageTone::Finding;
  messageAlign_ = MessageAlign::Centre;
  const AppState& app = context_.state;
  std::optional<double> price;
  if (result.ok && app.choosen) price = priceQuin(*app.choosen, *app.winner);
  // Filters on: the price of the kept columns.
  if (result.ok)
    if (const auto filtered = filteredPrice(app)) price = filtered;
  priceShown_ = result.ok && price.has_value();
  if (price_) {
    if (priceShown_)
      ui::fitTextNode(context_.ui.fonts, *price_, priceLabel(*price), kPriceSize, kPriceRoom, L::kMinTextSize);
    price_->visible = priceShown_;
  }
  if (exportButton_) exportButton_->visible = priceShown_;
  if (chances_) chances_->refresh(priceShown_);
  // The message keeps clear of the chances button, which may have come or gone.
  setMessage({messageText_, messageTone_, messageAlign_});
  fitHeader();
}

void CouponEditor::setMessage(BandMessage message) {
  const float width = context_.ui.stage.contentWidth();
  messageText_ = message.text;
  messageTone_ = message.tone;
  messageAlign_ = message.align;
  message_->setColor(message.tone == MessageTone::Notice ? ui::Color::white() : kCheckColor);
  message_->y = kMessageY;
  if (message.align == MessageAlign::Right) {
    message_->setText(std::move(message.text));
    // Beside the refresh button in the middle, the hits wrap into the right
    // part of the band instead of running under the button.
    message_->setWrapWidth(refresh_.offered() ? kBesideRefreshWidth : 0);
    message_->anchorX = 1;
    message_->x = width - kBandMargin;
    return;
  }
  // Centred in the part of the band the buttons leave free, and fitted to it.
  float left = kBandMargin;
  float right = width - kBandMargin;
  if (chances_ && chances_->visible()) left = chances_->bounds().right + kBesideButtonGap;
  if (randomButton_) right = randomButton_->worldBounds().left - kBesideButtonGap;
  if (filtersButton_) right = filtersButton_->worldBounds().left - kBesideButtonGap;
  message_->anchorX = 0.5f;
  message_->x = (left + right) / 2;
  ui::fitTextNode(context_.ui.fonts, *message_, message.text, kMessageSize, right - left, L::kMinTextSize);
}

void CouponEditor::setUpdateLine(std::string text) {
  update_->setWrapWidth(refresh_.offered() ? kBesideRefreshWidth : 0);
  update_->setText(std::move(text));
}

void CouponEditor::showRefreshButton() {
  if (refreshButton_) refreshButton_->visible = refresh_.buttonShown();
}

// --- grid and touches ---------------------------------------------------------

void CouponEditor::drawQuin() { grid_->draw(*context_.state.winner, reducedGrid()); }

void CouponEditor::toggleSign(ui::Image& cell, CellRef ref) {
  AppState& app = context_.state;
  if (!couponPermissions(app).markSigns) return;
  if (!app::toggleSign(*app.winner, ref.row, ref.sign)) return;
  const bool marked = isMarked(app.winner->row(ref.row), ref.sign);
  cell.setResource(cellImage(ref.sign, marked));
  // A result drawn over the cell is judged again against the new mark, so
  // the coupon on show is always the one being edited.
  for (const ResultMark& result : results_) {
    if (result.row != ref.row || result.sign != ref.sign) continue;
    if (ui::Image* badge = grid_->resultImage(ref.row, ref.sign))
      badge->setResource(couponResultImage(ref.sign, result.finished, marked));
  }
  showHeader();
  runChecks();
}

void CouponEditor::toggleReduced(ui::Image& box, int row) {
  AppState& app = context_.state;
  if (!couponPermissions(app).markReduced) return;
  if (!app::toggleReduced(*app.winner, row)) return;
  box.setResource(reductionBoxImage(carriesReduction(app.winner->row(row))));
  runChecks();
}

void CouponEditor::onRandom() {
  AppState& app = context_.state;
  randomQuin(*app.winner, context_.services.device);
  drawQuin();
  loadPartidos();
  showHeader();
  runChecks();
  bringPanelToFront();
}

void CouponEditor::openFilters() {
  AppState& app = context_.state;
  FiltersSheetOptions options;
  options.filters = app.filtros;
  options.figures = [this](const bets::ColumnFilters& filters) {
    const AppState& state = context_.state;
    const MatchOdds odds = state.jornada ? forecastOdds(state.jornada->fieldOr("analisis")).odds : uniformOdds();
    return filterFigures(*state.winner, state.choosen.value_or(""), filters, odds);
  };
  options.onChange = [this](const bets::ColumnFilters& filters) {
    context_.state.filtros = filters;
    showHeader();
    runChecks();
  };
  FiltersSheet::open(context_.ui, *view_, std::move(options));
}

void CouponEditor::onSave() {
  AppState& app = context_.state;
  app.AddJorEdit = "no";
  // Unnamed: the save dialog asks for the name.
  app.save = makeSavedQuiniela(app, "");
  switchScreen(context_.ui, "getfile");
}

// --- results refresh ------------------------------------------------------------

void CouponEditor::refreshResults() {
  if (!refresh_.start()) return;
  showRefreshButton();
  setUpdateLine("");
  setMessage({std::string(kRefreshingText)});
  countAdvertEvent(context_.state, AdvertEvent::CouponResultsRefreshed);

  auto finish = [this] {
    setMessage({});
    refresh_.finish();
    showRefreshButton();
  };
  const auto number = jornadaNumber();
  const auto spec = number ? liveRequest(*number) : std::nullopt;
  if (!spec) {
    // Without a selected jornada there is nothing to ask for: as a failed
    // download without a cached file.
    finish();
    showError(context_.ui, kResultsNotDownloaded);
    return;
  }
  const platform::Files& files = context_.services.files;
  auto outcome = outcomePattern(
      files, spec->targetFile,
      OutcomeHandlers{[this](Outcome o) {
                        if (o == Outcome::Arrived) loadPartidos();
                      },
                      [this] { showError(context_.ui, kResultsNotDownloaded); },
                      [this] { showError(context_.ui, kResultsUnavailable); }});
  std::function<void(platform::DownloadEvent)> listener =
      guard([finish, outcome](platform::DownloadEvent event) {
        if (!event.ended()) return;
        finish();
        outcome(event);
      });
  downloads_[kResults] =
      context_.server.request(*spec, [listener](const platform::DownloadEvent& e) { listener(e); });
}

// --- results overlay ------------------------------------------------------------

namespace {

// The cached live document of a jornada; nothing without its file. A file
// that does not read counts as an empty, hence incomplete, list, so the
// document is asked for again.
std::optional<LiveResults> readLive(const platform::Files& files, const std::optional<std::string>& file) {
  if (!file) return std::nullopt;
  auto text = files.read(platform::Folder::Documents, *file);
  if (!text) return std::nullopt;
  auto document = LiveDocument::parse(*text);
  if (!document) return LiveResults{};
  return LiveResults{document->partidos(), document->fecha()};
}

}  // namespace

void CouponEditor::showResults(ResultsReading reading) {
  const AppState& app = context_.state;
  if (!app.jornada || !grid_->drawn()) return;
  ResultsInput input;
  input.reading = reading;
  input.open = isOpenJornada(app);
  input.added = addJorEditIsSi(app);
  if (const auto number = jornadaNumber(); number && readsLive(reading, input.open))
    input.live = readLive(context_.services.files, liveFile(*number));
  const std::string analisis = app.jornada->fieldOr("analisis");
  const auto numjor = app.jornada->field("numjor");
  input.analisis = analisis;
  if (numjor) input.numjor = *numjor;
  input.coupon = app.winner.get();

  const auto view = planResults(input);
  if (!view) return;
  if (reading == ResultsReading::WithoutBet) clearBandForResults();
  if (view->overlay.incomplete) {
    requestIncompleteAgain();
    return;
  }
  results_ = view->overlay.results;
  grid_->drawOverlay(view->overlay);
  if (view->updateLine) setUpdateLine(*view->updateLine);
  if (view->message) setMessage(*view->message);
  if (reading == ResultsReading::WithoutBet) update_->toFront();
}

// No refresh can run or start on the view of results without a bet, and
// the coupon's header, price and checks give way to a plain band.
void CouponEditor::clearBandForResults() {
  refresh_.withdraw();
  for (ui::Button** button : {&randomButton_, &refreshButton_}) {
    if (*button) (*button)->removeSelf();
    *button = nullptr;
  }
  if (!darkBand_) {
    const float width = context_.ui.stage.contentWidth();
    // The header's own navy: the band reads as the same header, emptied.
    darkBand_ = &view_->add<ui::Rect>(width, L::kHeaderBandHeight + L::kMessageBandHeight, kBandColor);
    darkBand_->anchorX = darkBand_->anchorY = 0;
    darkBand_->y = L::kHeaderBandTop;
    darkBand_->name = "resultsBand";
  }
  priceShown_ = false;
  for (ui::Node* covered : std::initializer_list<ui::Node*>{header_, price_, exportButton_, message_})
    if (covered) covered->visible = false;
}

void CouponEditor::requestIncompleteAgain() {
  const auto number = jornadaNumber();
  const auto spec = number ? liveRequest(*number) : std::nullopt;
  if (!spec) return;
  std::function<void(platform::DownloadEvent)> listener =
      guard([this](platform::DownloadEvent event) {
        // A refusal of the server is an answer too: the document is still
        // not there to draw.
        if (event.failed() && !refusedByServer(event)) return;
        if (!event.ended()) return;
        showError(context_.ui, kIncompleteList);
        switchScreen(context_.ui, "menu");
      });
  downloads_[kIncomplete] =
      context_.server.request(*spec, [listener](const platform::DownloadEvent& e) { listener(e); });
}

// --- tabs and panel ---------------------------------------------------------------

void CouponEditor::onTab(const std::string& id) {
  AppState& app = context_.state;
  auto liveCached = [this] {
    const auto number = jornadaNumber();
    const auto file = number ? liveFile(*number) : std::nullopt;
    return file && context_.services.files.exists(platform::Folder::Documents, *file);
  };
  const TabAction action =
      tabAction(id, TabQuery{face_, refreshing(), isOpenJornada(app), id == kJornadaTab && liveCached()});
  if (action == TabAction::Ignore) {
    tabs_->selectNone();
    return;
  }
  grid_->discard();
  if (auto hint = hint_.lock()) hint->removeSelf();
  switch (action) {
    case TabAction::ShowResults:
      app.choosen = std::string(kNoBetCode);
      *app.winner = Prediction::cleared();
      drawQuin();
      showResults(ResultsReading::WithoutBet);
      break;
    case TabAction::OpenSaved:
      switchScreen(context_.ui, "tusquin");
      break;
    case TabAction::OpenAdd:
      // Without a readable current.json the selection opens with no jornada.
      app.jornada = loadJornadaFile(context_.services.files, kCurrentJornadaFile);
      switchScreen(context_.ui, "selquin");
      break;
    case TabAction::Ignore:
      break;
  }
  bringPanelToFront();
}

void CouponEditor::addPanel(ui::Group& view) {
  panel_ = std::make_unique<SlidePanel>(
      context_, view, [this] { switchScreen(context_.ui, "menu"); }, [this] { return !refreshing(); });
}

void CouponEditor::bringPanelToFront() {
  if (panel_) panel_->bringToFront();
}

}  // namespace mg::app
