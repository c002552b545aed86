#pragma once
// The scrutinizer `escruta`: reads a column file in, takes a jornada's
// results from the cached documents, and tells for every number of hits
// from 14 down to 1 how many columns reached it. A tap on one of those rows
// opens the detail `resul` with its columns. It downloads nothing.
//
// The file, the results and the tally live as long as the screen; the next
// visit starts anew.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/core/AppContext.h"
#include "app/screens/menu/AlertButton.h"
#include "app/scrutiny/model/DecidedPrizes.h"
#include "app/scrutiny/model/HitTally.h"
#include "app/scrutiny/model/JornadaResults.h"
#include "app/scrutiny/PrizeBand.h"
#include "platform/FileManager.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneManager.h"

namespace mg::ui {
class TableView;
class Text;
}  // namespace mg::ui

namespace mg::app {

class SlidePanel;

class ScrutinyScene : public ui::Scene {
 public:
  explicit ScrutinyScene(AppContext& context);
  ~ScrutinyScene() override;

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void destroy() override;

  // What the three buttons do at the end of a touch.
  void readFile();
  void openPicker();
  void scrutinize();
  // The picker's "OK" with the picked number.
  void chooseJornada(const std::string& number);
  // A tap on the summary row of `hits` hits.
  void openDetail(int hits);

  const ScrutinyResults& results() const { return results_; }
  const HitTally& tally() const { return tally_; }
  const PrizeBand* prizes() const { return prizes_.get(); }
  const std::string& columnFile() const { return fileName_; }

  // The clock that ends a turn of sliced work once its time is spent: the
  // wall clock, or a test's.
  using TurnClock = std::function<std::chrono::steady_clock::time_point()>;
  void setTurnClock(TurnClock clock) { turnClock_ = std::move(clock); }

 private:
  void build(ui::Group& view);
  void picked(const platform::PickResult& result);
  void fillSummary();
  // The summary and the prizes of the tally just scored, or the read error.
  void showTally(const ColumnFile& file);
  void clearSummary();
  // Scoring a slice at a time (BuildSettings::scrutinySliceMs): the next
  // slices on the next turn of the loop, then the summary and the prizes'
  // decision on a turn of their own, and the prizes shown on the next.
  void scoreSlices(std::shared_ptr<const ColumnFile> file);
  // The prizes of a tally that did not count the Especial, decided a piece
  // a turn (the lines of 14 hits read back), then shown.
  void decidePieces(std::shared_ptr<const ColumnFile> file);
  // The decided prizes on the band, on the next turn.
  void showDecided();
  void stopSlices();
  void alert(std::string_view title, std::string_view text, AlertButton button = AlertButton::Ok);

  AppContext& context_;
  std::string fileName_;  // the copy in the temporary folder; empty until read
  std::string jornadaNumber_;
  ScrutinyResults results_;
  HitTally tally_;
  std::optional<Pleno> pleno_;
  std::unique_ptr<PrizeBand> prizes_;

  ui::Text* fileLabel_ = nullptr;
  ui::Text* resultsText_ = nullptr;
  ui::TableView* summary_ = nullptr;
  ui::Text* hint_ = nullptr;
  std::weak_ptr<ui::Node> picker_;
  std::unique_ptr<SlidePanel> panel_;
  std::unique_ptr<SlicedScore> slices_;
  std::unique_ptr<PrizeDecision> decision_;  // of tally_, while it is decided
  platform::TimerId sliceTimer_ = 0;
  TurnClock turnClock_ = [] { return std::chrono::steady_clock::now(); };
};

// The factory the scene manager registers under "escruta".
ui::SceneFactory escrutaSceneFactory(AppContext& context);

}  // namespace mg::app
