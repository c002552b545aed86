#pragma once
// A modal card of figures over a screen: a title band, a table of a header
// row and text rows in fixed columns, a note, and "Cerrar". A dimmed veil
// behind it takes every touch, so the screen beneath is not touched while it
// is open. It is a group of the screen's own view, so it goes with the
// screen; "Cerrar" or the back key removes it.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Group.h"

namespace mg::ui {
struct Ui;
}

namespace mg::app {

struct FigureSheetOptions {
  std::string name;   // the group's name, for finding the sheet
  std::string title;
  // The share of the table's width each column takes; the first column is
  // left-aligned, the others right-aligned.
  std::vector<float> columnShares;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::string note;  // below the table, wrapped; none when empty
  std::function<void()> onClose;
};

inline constexpr std::string_view kSheetCloseButton = "Cerrar";

class FigureSheet {
 public:
  // Opens the sheet on top of `parent`, centred on the content area.
  static ui::Group& open(ui::Ui& ui, ui::Group& parent, FigureSheetOptions options);
};

}  // namespace mg::app
