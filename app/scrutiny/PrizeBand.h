#pragma once
// The prize categories of a scrutiny on the scrutinizer: a small band of the
// pleno result and six rows (Especial, 1ª to 5ª) with their numbers of
// columns, in the free space under the results text. Where that space is too
// short for the band, a button "Ver premios" stands there instead and opens
// the same figures on a sheet. Nothing shows until a scrutiny has run.
//
// The band claims only what the results decide: before any row has a result
// it names no category at all, and while some rows are open its title says
// how many and its counts are those the finished rows make certain.
#include <optional>

#include "app/scrutiny/model/DecidedPrizes.h"

namespace mg::ui {
class Group;
struct Ui;
}  // namespace mg::ui

namespace mg::app {

// The free space, in the screen's content coordinates.
struct BandArea {
  float left = 0, top = 0, width = 0, bottom = 0;
};

class PrizeBand {
 public:
  // Height the inline band takes.
  static float bandHeight();

  PrizeBand(ui::Ui& ui, ui::Group& view, BandArea area);

  void show(const DecidedPrizes& prizes);
  // Every row decided.
  void show(const PrizeTally& tally) { show(DecidedPrizes{0, tally}); }
  void clear();
  const std::optional<DecidedPrizes>& shown() const { return shown_; }
  // The band itself, or the button that opens the sheet.
  bool showsInline() const { return inlineBand_; }

 private:
  void build(const DecidedPrizes& prizes);
  void openSheet();

  ui::Ui& ui_;
  ui::Group& view_;
  BandArea area_;
  ui::Group* group_;
  bool inlineBand_ = true;
  std::optional<DecidedPrizes> shown_;
};

}  // namespace mg::app
