#include "app/coupon/CouponGrid.h"

#include <algorithm>

#include "app/coupon/CouponLayout.h"
#include "app/coupon/model/PredictionRules.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace L = coupon_layout;

namespace {
constexpr float kMatchTextSize = 10;
constexpr ui::Color kMatchTextColor = ui::Color::rgb(0.05f, 0.13f, 0.42f);
}  // namespace

CouponGrid::CouponGrid(ui::Ui& ui, ui::Group& parent, float top, float height,
                       CouponGridCallbacks callbacks)
    : ui_(ui), parent_(parent), top_(top), height_(height), callbacks_(std::move(callbacks)) {}

CouponGrid::~CouponGrid() = default;

bool CouponGrid::drawn() const { return !view_.expired(); }

ui::Group* CouponGrid::overlay() const {
  auto o = overlay_.lock();
  return static_cast<ui::Group*>(o.get());
}

void CouponGrid::discard() {
  if (auto v = view_.lock()) v->removeSelf();
  view_.reset();
  overlay_.reset();
}

void CouponGrid::draw(const Prediction& prediction, bool reduced) {
  discard();
  reduced_ = reduced;
  ui::ScrollViewOptions options;
  options.top = top_;
  options.width = 320;
  options.height = height_;
  options.scrollHeight = L::contentHeight();
  options.handOverDistance = 10;
  auto& grid = parent_.add<ui::ScrollView>(ui_, options);
  grid.name = "grid";
  view_ = grid.weak();
  ui::Group& content = grid.content();

  for (int row = 1; row <= 15; ++row) {
    const std::string label = rowLabelImage(row);
    const auto size = ui_.images.sizeOr(label, ui::Size{20, row == 15 ? 64.0f : 40.0f});
    auto& image = content.add<ui::Image>(label, size.width, size.height);
    image.anchorX = 0;
    image.anchorY = 0;
    image.x = L::kRowLabelX;
    image.y = L::rowTop(row);
    image.touchEnabled = false;
  }
  for (int row = 1; row <= kPredictionRows; ++row) {
    const std::string& text = prediction.row(row);
    for (char sign : rowSigns(row)) addCell(content, row, sign, isMarked(text, sign));
    if (reduced && row <= kMatchRows) addReductionBox(content, row, carriesReduction(text));
  }
  auto& layer = content.add<ui::Group>("overlay");
  overlay_ = layer.weak();
}

void CouponGrid::addCell(ui::Group& content, int row, char sign, bool marked) {
  const float size = L::cellSize(row, reduced_);
  auto& cellNode = content.add<ui::Image>(cellImage(sign, marked), size, size);
  cellNode.name = cellId(row, sign);
  cellNode.x = L::cellCentreX(row, static_cast<int>(rowSigns(row).find(sign)) + 1, reduced_);
  cellNode.y = L::cellCentreY(row);
  ui::Image* self = &cellNode;
  const CellRef ref{row, sign};
  cellNode.setTouchHandler([this, self, ref](const ui::TouchEvent& e) {
    switch (e.phase) {
      case ui::TouchPhase::Began:
        ui_.stage.setFocus(self, e.id);
        break;
      case ui::TouchPhase::Ended: {
        // The cell that received the beginning of the touch is marked at its
        // end, wherever the finger is then (a small move off a narrow cell
        // must not lose the tap); once the grid took the drag over, the cell
        // got Cancelled instead and the focus is gone.
        const bool mine = ui_.stage.focus(e.id) == self;
        if (mine && callbacks_.onSign) {
          auto keep = self->shared();
          callbacks_.onSign(*self, ref);
        }
        break;
      }
      default:
        break;
    }
    return true;
  });
}

void CouponGrid::addReductionBox(ui::Group& content, int row, bool reduced) {
  auto& box = content.add<ui::Image>(reductionBoxImage(reduced), L::kReductionBoxWidth, L::kReductionBoxHeight);
  box.name = reductionBoxId(row);
  box.x = L::reductionBoxCentreX();
  box.y = L::cellCentreY(row);
  ui::Image* self = &box;
  box.setTouchHandler([this, self, row](const ui::TouchEvent& e) {
    if (e.phase == ui::TouchPhase::Began && callbacks_.onReduction) {
      auto keep = self->shared();
      callbacks_.onReduction(*self, row);
    }
    return true;
  });
}

ui::Image* CouponGrid::resultImage(int row, char sign) const {
  ui::Group* layer = overlay();
  if (!layer) return nullptr;
  return static_cast<ui::Image*>(layer->findByName(resultImageId(row, sign)));
}

void CouponGrid::drawOverlay(const OverlayPlan& plan) {
  ui::Group* layer = overlay();
  if (!layer) return;
  layer->removeAllChildren();
  // One size for every row's names, the size the longest pair needs, so
  // that the rows read alike.
  float matchSize = kMatchTextSize;
  for (const OverlayRow& row : plan.rows)
    matchSize = std::min(matchSize, ui::fitText(ui_.fonts, row.matchText, ui::Font{"default", kMatchTextSize, true},
                                                L::matchTextWidth(reduced_), L::kMinTextSize)
                                        .font.size);
  for (const OverlayRow& row : plan.rows) {
    const float top = L::rowTop(row.row);
    // Held to its box on its two lines: a long pair of names shrinks (and
    // only past a floor is cut), so it neither runs under the row's sign
    // cells nor wraps into the next row.
    auto& text = layer->add<ui::Text>(ui_.fonts, "", ui::TextStyle{ui::Font{"default", 10, true}, kMatchTextColor});
    ui::fitTextNode(ui_.fonts, text, row.matchText, matchSize, L::matchTextWidth(reduced_), L::kMinTextSize);
    text.name = "match" + std::to_string(row.row);
    text.anchorX = text.anchorY = 0;
    text.x = L::kMatchTextX;
    text.y = top + 12;
    text.touchEnabled = false;
    auto& label = layer->add<ui::Text>(ui_.fonts, row.label, ui::TextStyle{ui::Font{"default", 8, false}});
    label.name = "label" + std::to_string(row.row);
    label.anchorX = label.anchorY = 0;
    label.x = L::kMatchTextX;
    label.y = top + 1;
    label.touchEnabled = false;
  }
  for (const ResultMark& mark : plan.results) addResultImage(mark.row, mark.sign, mark.image);
}

void CouponGrid::addResultImage(int row, char sign, const std::string& image) {
  ui::Group* layer = overlay();
  if (!layer) return;
  const float size = L::cellSize(row, reduced_);
  auto& node = layer->add<ui::Image>(image, size, size);
  node.name = resultImageId(row, sign);
  node.x = L::cellCentreX(row, static_cast<int>(rowSigns(row).find(sign)) + 1, reduced_);
  node.y = L::cellCentreY(row);
  node.touchEnabled = false;
}

}  // namespace mg::app
