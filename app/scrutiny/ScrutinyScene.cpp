#include "app/scrutiny/ScrutinyScene.h"

#include <chrono>
#include <filesystem>

#include "app/core/AdvertPacing.h"
#include "app/screens/menu/ButtonStyle.h"
#include "app/screens/menu/JornadaPicker.h"
#include "app/screens/menu/Palette.h"
#include "app/screens/menu/SlidePanel.h"
#include "app/screens/menu/SwitchScreen.h"
#include "app/scrutiny/model/ColumnFile.h"
#include "app/scrutiny/model/PlenoResult.h"
#include "app/scrutiny/ScrutinyTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

constexpr float kMargin = 10;
constexpr float kFileLabelY = 18;
constexpr float kReadButtonY = 50;
constexpr float kJornadaButtonsY = 94;
constexpr float kButtonHeight = 34;
constexpr float kSelectShare = 0.6f;
constexpr float kColumnsTop = 124;
constexpr float kResultsWidth = 100;
constexpr float kSummaryRowHeight = 30;
constexpr ui::Color kSummaryBackground = ui::Color::rgb(0.95f, 0.96f, 0.98f);
constexpr ui::Color kSeparatorColor = ui::Color::rgb(0.82f, 0.84f, 0.88f);
constexpr float kSeparatorHeight = 1;
constexpr ui::Color kHintColor = ui::Color::rgb(0.45f, 0.5f, 0.58f);
constexpr float kHintFontSize = 11;

ui::ButtonOptions screenButton(std::string_view label, float width, float fontSize, ButtonColors colors) {
  return filledButton(std::string(label), width, kButtonHeight, fontSize, colors);
}

// Summary row r (1 to 14) stands for 15 - r hits: 14 at the top, 1 at the bottom.
int hitsOfRow(int row) { return kMaxHits + 1 - row; }

ui::TableRowLayout rowOfHeight(float height) {
  ui::TableRowLayout row;
  row.height = height;
  return row;
}

}  // namespace

ScrutinyScene::ScrutinyScene(AppContext& context) : context_(context), results_(noResults()) {}

ScrutinyScene::~ScrutinyScene() { stopSlices(); }

void ScrutinyScene::create(ui::Group& view, const ui::SceneParams&) {
  context_.state.escena = std::string(kScrutinyScene);
  countAdvertEvent(context_.state, AdvertEvent::ScrutinyCreated);
  build(view);
}

void ScrutinyScene::build(ui::Group& view) {
  auto& ui = context_.ui;
  const float w = context_.state.W > 0 ? static_cast<float>(context_.state.W) : ui.stage.contentWidth();
  const float h = context_.state.H > 0 ? static_cast<float>(context_.state.H) : ui.stage.contentHeight();

  auto& label = view.add<ui::Text>(
      ui.fonts, "", ui::TextStyle{ui::Font{"default", 13, false}, kDarkBlue, ui::TextAlign::Center});
  label.name = "columnFileName";
  label.x = w / 2;
  label.y = kFileLabelY;
  fileLabel_ = &label;

  auto read = screenButton(kReadFileButton, w - 2 * kMargin, 15, kGreenButton);
  read.onRelease = [this] { readFile(); };
  auto& readButton = view.add<ui::Button>(ui, std::move(read));
  readButton.x = w / 2;
  readButton.y = kReadButtonY;

  // "Seleccionar jornada" is the longer label: its button takes the larger
  // share of the row, so the label keeps clear of the rounded ends.
  const float pair = w - 3 * kMargin;
  const float selectWidth = pair * kSelectShare;
  const float runWidth = pair - selectWidth;
  auto select = screenButton(kSelectJornadaButton, selectWidth, 13, kBlueButton);
  select.onRelease = [this] { openPicker(); };
  auto& selectButton = view.add<ui::Button>(ui, std::move(select));
  selectButton.x = kMargin + selectWidth / 2;
  selectButton.y = kJornadaButtonsY;

  auto run = screenButton(kScrutinizeButton, runWidth, 15, kGreenButton);
  run.onRelease = [this] { scrutinize(); };
  auto& runButton = view.add<ui::Button>(ui, std::move(run));
  runButton.x = w - kMargin - runWidth / 2;
  runButton.y = kJornadaButtonsY;

  auto& results = view.add<ui::Text>(
      ui.fonts, initialResultsText(),
      ui::TextStyle{ui::Font{"default", 12, false}, ui::Color::black(), ui::TextAlign::Left});
  results.name = "resultsText";
  results.anchorX = results.anchorY = 0;
  results.x = kMargin;
  results.y = kColumnsTop;
  resultsText_ = &results;
  // The prize band under the results text at its longest ("J: ", a blank
  // line and fourteen rows).
  const float bandTop = kColumnsTop + results.lineHeight() * (kScoredRows + 2) + 6;
  prizes_ = std::make_unique<PrizeBand>(ui, view, BandArea{kMargin / 2, bandTop, kResultsWidth, h - kSlidePanelStrip - 4});

  ui::TableViewOptions options;
  options.left = kMargin + kResultsWidth;
  options.top = kColumnsTop;
  options.width = w - options.left - kMargin;
  // The panel's strip covers the bottom edge.
  options.height = std::max(0.0f, h - kColumnsTop - kSlidePanelStrip - 4);
  options.backgroundColor = kSummaryBackground;
  // Rows see through to the list's background: filled rows would meet at
  // fractions of a pixel, and the seams would show as stray lines between
  // some of them. Each row draws its own separator instead.
  options.rowColor = ui::Color::transparent();
  options.onRowRender = [this](ui::TableRow& row) {
    auto& line = row.view->add<ui::Rect>(row.width, kSeparatorHeight, kSeparatorColor);
    line.name = "separator";
    line.anchorX = line.anchorY = 0;
    line.y = row.height - kSeparatorHeight;
    line.touchEnabled = false;
    const int hits = hitsOfRow(row.index);
    auto& text = row.view->add<ui::Text>(
        context_.ui.fonts, summaryRowText(tally_.count(hits), hits),
        ui::TextStyle{ui::Font{"default", 14, false}, ui::Color::black(), ui::TextAlign::Left});
    text.name = "hits" + std::to_string(hits);
    text.anchorX = 0;
    text.x = 8;
    text.y = row.height / 2;
  };
  options.onRowTouch = [this](const ui::TableRowTouch& touch) {
    if (touch.phase == ui::TouchPhase::Ended) openDetail(hitsOfRow(touch.row.index));
  };
  const float summaryLeft = options.left, summaryWidth = options.width, summaryHeight = options.height;
  auto& summary = view.add<ui::TableView>(ui, std::move(options));
  summary.name = "summaryList";
  summary_ = &summary;

  // Until a file is read the list is empty; one line in its middle tells
  // what to do first. It lies on the list's own background, clear of the
  // buttons and the results text, and goes once a file is read.
  auto& hint = view.add<ui::Text>(
      ui.fonts, std::string(kStartHint),
      ui::TextStyle{ui::Font{"default", kHintFontSize, false}, kHintColor, ui::TextAlign::Center});
  hint.name = "startHint";
  hint.x = summaryLeft + summaryWidth / 2;
  hint.y = kColumnsTop + std::min(summaryHeight / 2, 3 * kSummaryRowHeight);
  hint.touchEnabled = false;
  hint_ = &hint;

  panel_ = std::make_unique<SlidePanel>(context_, view, [&ui] { switchScreen(ui, "menu"); });
}

void ScrutinyScene::readFile() {
  context_.services.fileManager.pickDocument(
      std::string(kColumnFileType), std::string(kPickTitle),
      guard(
          [this](const platform::PickResult& result) { picked(result); }));
}

void ScrutinyScene::picked(const platform::PickResult& result) {
  if (result.ok) {
    fileName_ = result.fileName;
    if (fileLabel_) fileLabel_->setText(fileName_);
    if (hint_) hint_->visible = false;
    return;
  }
  if (result.errorCode == kPickErrorUnreadable) alert(kErrorTitle, kReadError);
}

void ScrutinyScene::openPicker() {
  if (picker_.lock()) return;
  const float top = context_.ui.stage.contentHeight() / 2;
  auto onOk = guard([this](std::string number) { chooseJornada(number); });
  auto& picker = JornadaPicker::open(context_, view(), top, std::move(onOk));
  picker_ = picker.weak();
}

void ScrutinyScene::chooseJornada(const std::string& number) {
  const auto& files = context_.services.files;
  const auto results = loadJornadaResults(files, number, currentJornadaNumber(context_.state, files));
  if (!results) {
    alert(kInfoTitle, kJornadaUnavailable, AlertButton::PlatformDefault);
    return;
  }
  results_ = *results;
  pleno_ = loadPlenoResult(files, number, currentJornadaNumber(context_.state, files));
  jornadaNumber_ = number;
  if (resultsText_) resultsText_->setText(resultsText(number, results_));
  clearSummary();
}

void ScrutinyScene::scrutinize() {
  if (fileName_.empty()) {
    alert(kScrutinyTitle, kNoFileChosen);
    return;
  }
  auto file = ColumnFile::of(context_.services.fileManager.openPicked(context_.services.files, fileName_));
  if (!file) {
    alert(kScrutinyTitle, kFileNotFound);
    return;
  }
  countAdvertEvent(context_.state, AdvertEvent::ScrutinyFileOpened);
  if (context_.settings.scrutinySliceMs > 0) {
    clearSummary();
    scoreSlices(std::move(file));
    return;
  }
  stopSlices();
  ScoreOptions options;
  options.pleno = pleno_;
  tally_ = scoreColumnFile(file, results_, options);
  showTally(*file);
}

void ScrutinyScene::showTally(const ColumnFile& file) {
  // A tally of part of the file is no answer.
  if (file.readFailed()) {
    clearSummary();
    alert(kErrorTitle, kReadError);
    return;
  }
  fillSummary();
  if (prizes_) prizes_->show(decidePrizes(tally_, file, results_, pleno_));
}

void ScrutinyScene::scoreSlices(std::shared_ptr<const ColumnFile> file) {
  if (!slices_) {
    ScoreOptions options;
    options.threads = 1;
    options.pleno = pleno_;
    slices_ = std::make_unique<SlicedScore>(file, results_, options);
  }
  // One turn a time, armed anew after each: a repeating timer that fell
  // behind would run again in the same turn of the loop, and the frame would
  // wait for the whole file.
  sliceTimer_ = context_.services.loop.after(1, [this, file] {
    sliceTimer_ = 0;
    // Slices of 1 MB until the turn's time is spent (the wall clock: the
    // turn's own time is what a frame waits for), then the loop draws.
    constexpr std::uint64_t kSliceBytes = 1u << 20;
    const auto until = turnClock_() + std::chrono::milliseconds(context_.settings.scrutinySliceMs);
    // A slice whose bytes are still on their way ends the turn early.
    while (!slices_->done() && slices_->step(kSliceBytes) && turnClock_() < until) {
    }
    if (!slices_->done()) {
      scoreSlices(file);
      return;
    }
    // The summary with the prizes' decision, then the prize band, each on a
    // turn of its own: after a turn's whole time of scoring they would make
    // its frame twice as long, and the band lays out its texts. The scoring
    // counted the Especial on its way, so the decision is made at once; only
    // a tally without that count has its lines of 14 hits read back, a piece
    // a turn.
    sliceTimer_ = context_.services.loop.after(1, [this, file] {
      sliceTimer_ = 0;
      tally_ = slices_->take();
      stopSlices();
      if (file->readFailed()) {
        showTally(*file);
        return;
      }
      fillSummary();
      decision_ = std::make_unique<PrizeDecision>(tally_, *file, results_, pleno_);
      if (decision_->done())
        showDecided();
      else
        decidePieces(file);
    });
  });
}

void ScrutinyScene::decidePieces(std::shared_ptr<const ColumnFile> file) {
  sliceTimer_ = context_.services.loop.after(1, [this, file] {
    sliceTimer_ = 0;
    // The lines of 14 hits are read back a piece at a time until the turn's
    // time is spent, or until the next piece's bytes are still on their way.
    const auto until = turnClock_() + std::chrono::milliseconds(context_.settings.scrutinySliceMs);
    decision_->runWhile([&] { return turnClock_() < until; });
    if (!decision_->done()) {
      decidePieces(file);
      return;
    }
    showDecided();
  });
}

void ScrutinyScene::showDecided() {
  const DecidedPrizes decided = decision_->decided();
  decision_.reset();
  sliceTimer_ = context_.services.loop.after(1, [this, decided] {
    sliceTimer_ = 0;
    if (prizes_) prizes_->show(decided);
  });
}

void ScrutinyScene::stopSlices() {
  if (sliceTimer_) context_.services.loop.cancel(sliceTimer_);
  sliceTimer_ = 0;
  slices_.reset();
  decision_.reset();
}

void ScrutinyScene::fillSummary() {
  if (!summary_) return;
  summary_->deleteAllRows();
  for (int row = 1; row <= kMaxHits; ++row) summary_->insertRow(rowOfHeight(kSummaryRowHeight));
  summary_->scrollToY(0);
  summary_->reloadData();
}

void ScrutinyScene::clearSummary() {
  stopSlices();
  tally_.clear();
  if (summary_) summary_->deleteAllRows();
  if (prizes_) prizes_->clear();
}

void ScrutinyScene::openDetail(int hits) {
  countAdvertEvent(context_.state, AdvertEvent::ScrutinyRowTouched);
  context_.state.result = tally_.linesWithHits(hits);
  ui::OverlayOptions options;
  options.isModal = true;
  options.effect = ui::SceneEffect::Fade;
  options.time = 250;
  options.params.set(std::string(kDetailResultsParam), results_);
  context_.ui.scenes.showOverlay(std::string(kDetailOverlay), std::move(options));
}

void ScrutinyScene::alert(std::string_view title, std::string_view text, AlertButton button) {
  context_.ui.alerts.show(std::string(title), std::string(text), alertButtons(button));
}

void ScrutinyScene::destroy() {
  stopSlices();
  panel_.reset();
  prizes_.reset();
  fileLabel_ = nullptr;
  resultsText_ = nullptr;
  summary_ = nullptr;
  hint_ = nullptr;
}

ui::SceneFactory escrutaSceneFactory(AppContext& context) {
  return [&context]() -> std::unique_ptr<ui::Scene> { return std::make_unique<ScrutinyScene>(context); };
}

}  // namespace mg::app
