#pragma once
// The coupon editor "quini": the grid of the selected jornada's coupon with
// its header, checks, price and buttons, and the results drawn over it.
//
// The screen creates the grid and routes touches and tabs; the bands over
// the grid are CouponBands, the results' downloads ResultsDownload. What it
// shows and allows comes from
// the coupon model: the face fixed at creation and its controls
// (CouponFace.h), the marks a touch may change (OpenJornada.h), the tab rule,
// the refresh state (ResultsRefresh.h) and the results and band lines
// (ResultsPlan.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "app/coupon/CouponBands.h"
#include "app/coupon/CouponGrid.h"
#include "app/coupon/CouponScreens.h"
#include "app/coupon/ResultsDownload.h"
#include "app/coupon/model/BandMessage.h"
#include "app/coupon/model/CouponFace.h"
#include "app/coupon/model/ResultsPlan.h"
#include "app/coupon/model/ResultsRefresh.h"
#include "platform/ui/Scene.h"

namespace mg::ui {
class Button;
class Image;
class Rect;
class TabBar;
class Text;
}  // namespace mg::ui

namespace mg::app {

struct CheckResult;
class SlidePanel;

class CouponEditor : public ui::Scene {
 public:
  CouponEditor(AppContext& context, CouponExportFactory makeExport);
  ~CouponEditor() override;

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void show(ui::ScenePhase phase, const ui::SceneParams& params) override;
  void hide(ui::ScenePhase phase) override;
  void destroy() override;

  CouponFace face() const { return face_; }
  // A results refresh is running.
  bool refreshing() const { return refresh_.running(); }

  // The screen's operations, as the touches run them.
  void drawQuin();
  // The results over the user's coupon and the band's lines about them.
  void loadPartidos() { showResults(ResultsReading::OverCoupon); }
  void toggleSign(ui::Image& cell, CellRef ref);

 private:
  void layOutBands(ui::Group& view);
  void addPanel(ui::Group& view);
  ExportServices exportServices();
  void showHeader();
  void runChecks();
  void showCheck(const CheckResult& result);
  void setMessage(BandMessage message);
  void setUpdateLine(std::string text);
  void showRefreshButton();
  void showResults(ResultsReading reading);
  void clearBandForResults();
  void requestIncompleteAgain();
  void toggleReduced(ui::Image& box, int row);
  void refreshResults();
  void onTab(const std::string& id);
  void onRandom();
  // The "Filtros" sheet over the editor; each change is checked, priced and
  // headed at once.
  void openFilters();
  void onSave();
  std::optional<std::string> jornadaNumber() const;
  bool reducedGrid() const;
  void bringPanelToFront();

  AppContext context_;
  CouponExportFactory makeExport_;
  std::shared_ptr<CouponExport> export_;
  CouponFace face_ = CouponFace::Empty;
  FaceControls controls_;
  ResultsRefresh refresh_{false};
  ui::Group* view_ = nullptr;
  std::unique_ptr<CouponGrid> grid_;
  ui::TabBar* tabs_ = nullptr;
  std::weak_ptr<ui::Node> hint_;  // the empty face's hint, until the grid is drawn
  std::unique_ptr<SlidePanel> panel_;
  std::unique_ptr<CouponBands> bands_;
  // The results' downloads, the column file's and the bet-type table's:
  // each purpose keeps its own handle, and all are cancelled when hidden.
  std::unique_ptr<ResultsDownload> resultsDownload_;
  RequestHandle columnsDownload_;
  RequestHandle betTypeDownload_;
  // The result images over the user's coupon, judged again when a mark changes.
  std::vector<ResultMark> results_;
  platform::TimerId check_ = 0;
};

}  // namespace mg::app
