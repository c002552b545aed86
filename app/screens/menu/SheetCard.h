#pragma once
// The card of our own sheets (the figure sheets, the filters): a light
// rounded card with a navy title band whose lower corners are square where
// it meets the content. The caller lays its content below the band and
// then sizes the background to it.
#include <string>

#include "platform/ui/Group.h"
#include "platform/ui/Rect.h"

namespace mg::app {

struct SheetCard {
  ui::Group& card;
  ui::Rect& background;
};

SheetCard addSheetCard(ui::Group& sheet, const std::string& name, float width, float titleHeight);

}  // namespace mg::app
