#pragma once
// The scrolling list of today's matches: one row 75 units high per match, or
// the single "no match" row. Each row draws its match from the plan the list
// keeps, since the table frees rows that scroll away and draws them again.
#include <memory>

#include "app/live/LiveRows.h"
#include "platform/ui/TableView.h"

namespace mg::ui {
struct Ui;
}

namespace mg::app {

inline constexpr float kLiveRowHeight = 75;

struct LiveListFrame {
  float left = 0, top = 0, width = 320, height = 400;
};

// A list not yet placed in any view; its goal buttons open the last-goal alert.
std::shared_ptr<ui::TableView> makeLiveList(ui::Ui& ui, LiveListFrame frame, LiveListPlan plan);

}  // namespace mg::app
