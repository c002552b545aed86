#pragma once
// Where things stand on the coupon editor. The grid rows and the match texts
// of the results overlay share these numbers so that each match lines up
// with its own sign cells.
#include <array>

namespace mg::app::coupon_layout {

inline constexpr float kTabBarHeight = 40;
inline constexpr float kHeaderBandTop = 40;
inline constexpr float kHeaderBandHeight = 40;
inline constexpr float kMessageBandTop = 80;
inline constexpr float kMessageBandHeight = 34;
// The grid starts under the two bands on every face, so the jornada tab's
// results sit where the coupon's rows would be.
inline constexpr float kGridTop = kMessageBandTop + kMessageBandHeight;
// Room below the last row, so the slide panel never hides match 15.
inline constexpr float kRoomBelowGrid = 90;
inline constexpr float kSpaceAboveFirstRow = 6;

// The row label image ("p1.png" ... "p15.png") and the match text box.
inline constexpr float kRowLabelX = 1;
inline constexpr float kMatchTextX = 23;
inline constexpr float kMatchTextWidth = 180;
// The smallest type a long name or header shrinks to before it is cut.
inline constexpr float kMinTextSize = 7;

inline constexpr float kCellSize = 36;       // sign images at their own size
inline constexpr float kReducedScale = 0.8f; // rows 1 to 14 of an "R" code
inline constexpr float kGoalScale = 0.7f;    // rows 15 and 16
inline constexpr float kFirstCellLeft = 205;
// An "R" grid starts further left, so its reduction boxes keep clear of the
// right edge of a 320-unit screen.
inline constexpr float kReducedFirstCellLeft = 198;
inline constexpr float kReductionBoxWidth = 24;
inline constexpr float kReductionBoxHeight = 28;

// Top of match row 1 to 15 inside the grid's content: 44 units apart, 48
// before rows 5, 9 and 12 (the coupon's blocks) and 46 before match 15.
float rowTop(int row);
// Centre of the row's cells (rows 1 to 14), and of the two goal lines
// (row 15: home team, row 16: away team).
float cellCentreY(int row);
// Centre x of cell 1 to 3 of a match row (1 to 4 for rows 15 and 16).
float cellCentreX(int row, int cell, bool reduced);
float cellSize(int row, bool reduced);
float reductionBoxCentreX();
// The width of a match text, up to the row's first cell.
float matchTextWidth(bool reduced);
// The content height the grid scrolls over.
float contentHeight();

}  // namespace mg::app::coupon_layout
