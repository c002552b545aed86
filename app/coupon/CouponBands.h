#pragma once
// The editor's two bands over the grid: the header (name, bet type, filters,
// price, export and save buttons) and the message band (the check line or the
// results' lines, the update line, the random, filters and refresh buttons).
// It lays them out, fits their texts, and knows nothing of the coupon beyond
// what it is told to show.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/coupon/model/BandMessage.h"
#include "app/coupon/model/CouponFace.h"
#include "app/coupon/ChancesSheet.h"

namespace mg::ui {
class Button;
class Group;
class Rect;
class Text;
struct Ui;
}  // namespace mg::ui

namespace mg::app {


struct CouponBandActions {
  std::function<void()> exportPressed;
  std::function<void()> save;
  std::function<void()> random;
  std::function<void()> filters;  // empty: the coupon takes no filters
  std::function<void()> refresh;
  std::function<std::optional<CouponFigures>()> figures;  // for the chances button
};

class CouponBands {
 public:
  explicit CouponBands(ui::Ui& ui);
  ~CouponBands();

  // The message and update lines, on every face (the jornada tab's results
  // show their update time there too).
  void addLines(ui::Group& view);
  // The bands themselves, on a face that has them; after the grid, so that
  // they lie above it.
  void layOut(ui::Group& view, const FaceControls& controls, CouponBandActions actions);

  void showHeader(std::string text);
  // The check's line; a price shows with the export button beside it.
  void showCheck(const std::string& message, std::optional<double> price);
  // besideRefresh: a refresh button stands in the middle of the band.
  void setMessage(BandMessage message, bool besideRefresh);
  void setUpdateLine(std::string text, bool besideRefresh);
  void showRefreshButton(bool shown);
  // The view of results without a bet: no random or refresh button, and the
  // header, price and check give way to a plain band.
  void clearForResults(ui::Group& view);
  void updateLineToFront();
  const std::string& messageText() const { return messageText_; }

 private:
  void fitHeader();

  ui::Ui& ui_;
  bool priceShown_ = false;
  std::string messageText_;
  MessageTone messageTone_ = MessageTone::Finding;
  MessageAlign messageAlign_ = MessageAlign::Centre;
  bool besideRefresh_ = false;
  std::string headerText_;
  ui::Text* header_ = nullptr;
  ui::Text* price_ = nullptr;
  ui::Button* exportButton_ = nullptr;
  ui::Button* saveButton_ = nullptr;
  ui::Text* message_ = nullptr;
  ui::Text* update_ = nullptr;
  ui::Button* randomButton_ = nullptr;
  ui::Button* filtersButton_ = nullptr;  // the open face of a direct coupon
  ui::Button* refreshButton_ = nullptr;
  ui::Rect* darkBand_ = nullptr;
  std::unique_ptr<ChancesButton> chances_;
};

}  // namespace mg::app
