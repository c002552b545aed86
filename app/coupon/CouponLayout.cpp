#include "app/coupon/CouponLayout.h"

#include <algorithm>

namespace mg::app::coupon_layout {

namespace {
constexpr float kRowStep = 44;
constexpr float kBlockStep = 48;
constexpr float kMatch15Step = 46;
constexpr float kCellGap = 2;
constexpr float kReducedCellGap = 1;
constexpr float kGoalCellGap = 3;
constexpr float kGoalLineGap = 4;
}  // namespace

float rowTop(int row) {
  float top = kSpaceAboveFirstRow;
  for (int r = 2; r <= row && r <= 15; ++r) {
    if (r == 5 || r == 9 || r == 12)
      top += kBlockStep;
    else if (r == 15)
      top += kMatch15Step;
    else
      top += kRowStep;
  }
  return top;
}

float cellSize(int row, bool reduced) {
  if (row >= 15) return kCellSize * kGoalScale;
  return reduced ? kCellSize * kReducedScale : kCellSize;
}

float cellCentreY(int row) {
  if (row <= 14) return rowTop(row) + 20;
  const float size = cellSize(15, false);
  const float first = rowTop(15) + 4 + size / 2;
  return row == 15 ? first : first + size + kGoalLineGap;
}

float cellCentreX(int row, int cell, bool reduced) {
  const float size = cellSize(row, reduced);
  float gap = kCellGap;
  if (row >= 15)
    gap = kGoalCellGap;
  else if (reduced)
    gap = kReducedCellGap;
  const float first = reduced && row <= 14 ? kReducedFirstCellLeft : kFirstCellLeft;
  return first + size / 2 + static_cast<float>(cell - 1) * (size + gap);
}

float reductionBoxCentreX() { return cellCentreX(1, 3, true) + kCellSize * kReducedScale / 2 + 14; }

float matchTextWidth(bool reduced) {
  return std::min(kMatchTextWidth, (reduced ? kReducedFirstCellLeft : kFirstCellLeft) - 2 - kMatchTextX);
}

float contentHeight() { return cellCentreY(16) + cellSize(16, false) / 2 + kRoomBelowGrid; }

}  // namespace mg::app::coupon_layout
