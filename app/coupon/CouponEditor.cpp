#include "app/coupon/CouponEditor.h"

#include <algorithm>

#include "app/core/AdvertPacing.h"
#include "app/core/SettingsRecord.h"
#include "app/core/Storage.h"
#include "app/coupon/BetTypeRefresh.h"
#include "app/coupon/ChancesSheet.h"
#include "app/coupon/CouponLayout.h"
#include "app/coupon/CouponTexts.h"
#include "app/coupon/filters/FiltersSheet.h"
#include "app/coupon/model/BetTypeCode.h"
#include "app/coupon/model/CouponFilters.h"
#include "app/coupon/model/CouponTexts.h"
#include "app/coupon/model/ForecastOdds.h"
#include "app/coupon/model/OpenJornada.h"
#include "app/coupon/model/PredictionRules.h"
#include "app/coupon/model/Price.h"
#include "app/coupon/model/RandomFill.h"
#include "app/coupon/model/Validation.h"
#include "app/data/CacheFiles.h"
#include "app/data/Requests.h"
#include "app/screens/menu/HintLine.h"
#include "app/screens/menu/SlidePanel.h"
#include "app/screens/menu/SwitchScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace L = coupon_layout;

namespace {

constexpr platform::Millis kExportCheckPeriod = 1500;

void showError(ui::Ui& ui, std::string_view text) { ui.alerts.show("Error", std::string(text), {"Ok"}); }

}  // namespace

CouponEditor::CouponEditor(AppContext& context, CouponExportFactory makeExport)
    : context_(context),
      makeExport_(std::move(makeExport)),
      bands_(std::make_unique<CouponBands>(context.ui)),
      resultsDownload_(std::make_unique<ResultsDownload>(context.serverClient, context.services.files)) {}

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

  bands_->addLines(view);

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
  refreshBetTypeTableOnce(context_, guard([this](RequestHandle h) { betTypeDownload_ = h; }));
}

void CouponEditor::layOutBands(ui::Group& view) {
  CouponBandActions actions;
  actions.exportPressed = [this] {
    if (export_) export_->pressed();
  };
  actions.save = [this] { onSave(); };
  actions.random = [this] { onRandom(); };
  if (takesFilters(context_.state)) actions.filters = [this] { openFilters(); };
  actions.refresh = [this] { refreshResults(); };
  actions.figures = [this] { return couponFigures(context_.state); };
  bands_->layOut(view, controls_, std::move(actions));
}

// The export holds no editor: it works through what is lent here, and the
// editor outlives it (it goes in destroy()).
ExportServices CouponEditor::exportServices() {
  platform::Services& services = context_.services;
  return ExportServices{context_.state,
                        context_.serverClient,
                        context_.ui.alerts,
                        services.ads,
                        services.fileManager,
                        services.files,
                        services.device,
                        context_.ui.loop,
                        [this] { return bands_->messageText(); },
                        [this](std::string text) {
                          setMessage({std::move(text), MessageTone::Finding, MessageAlign::Centre});
                        },
                        [this](RequestHandle download) { columnsDownload_ = download; },
                        [this, &services, &settings = context_.settings](std::function<void(bool)> answer) {
                          // Asked without waiting: the screen keeps drawing and taking touches.
                          services.probe.canConnectAsync(settings.probeHost, settings.probePort,
                                                         settings.probeTimeoutMs, services.loop,
                                                         guardWhileShown(std::move(answer)));
                        }};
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
  columnsDownload_.cancel();
  betTypeDownload_.cancel();
  resultsDownload_->cancel();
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
  if (!controls_.bands) return;  // no header on this face
  const AppState& app = context_.state;
  bands_->showHeader(headerText(app.nombre, *app.winner) + "\n" + betTypeText(app.choosen.value_or("")) +
                     filteredHeaderText(app));
}

void CouponEditor::runChecks() {
  if (auto result = validateQuin(context_.state)) showCheck(*result);
}

void CouponEditor::showCheck(const CheckResult& result) {
  const AppState& app = context_.state;
  std::optional<double> price;
  if (result.ok && app.choosen) price = priceQuin(*app.choosen, *app.winner);
  // Filters on: the price of the kept columns.
  if (result.ok)
    if (const auto filtered = filteredPrice(app)) price = filtered;
  bands_->showCheck(result.message, result.ok ? price : std::nullopt);
}

void CouponEditor::setMessage(BandMessage message) { bands_->setMessage(std::move(message), refresh_.offered()); }

void CouponEditor::setUpdateLine(std::string text) { bands_->setUpdateLine(std::move(text), refresh_.offered()); }

void CouponEditor::showRefreshButton() { bands_->showRefreshButton(refresh_.buttonShown()); }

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
  app.setAddedCouponEditable(false);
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

  resultsDownload_->refresh(jornadaNumber(), guard([this](ResultsRefreshEnd end) {
    setMessage({});
    refresh_.finish();
    showRefreshButton();
    if (end.arrived) loadPartidos();
    if (end.alert) showError(context_.ui, *end.alert);
  }));
}

// --- results overlay ------------------------------------------------------------

void CouponEditor::showResults(ResultsReading reading) {
  const AppState& app = context_.state;
  if (!app.jornada || !grid_->drawn()) return;
  ResultsInput input;
  input.reading = reading;
  input.open = isOpenJornada(app);
  input.added = app.addedCouponEditable();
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
  if (reading == ResultsReading::WithoutBet) bands_->updateLineToFront();
}

// No refresh can run or start on the view of results without a bet, and
// the coupon's header, price and checks give way to a plain band.
void CouponEditor::clearBandForResults() {
  refresh_.withdraw();
  bands_->clearForResults(*view_);
}

void CouponEditor::requestIncompleteAgain() {
  resultsDownload_->requestIncompleteAgain(jornadaNumber(), guard([this] {
    showError(context_.ui, kIncompleteList);
    switchScreen(context_.ui, "menu");
  }));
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
