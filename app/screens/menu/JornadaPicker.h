#pragma once
// A wheel of the jornadas 1 to 90 with an "OK" button, opened by a screen's
// own button. Its labels are built once, at the opening: the number, and
// " - " with the date of the cached document for the jornadas from K - 2 on,
// K the current jornada (bare numbers while the current jornada is unknown).
// "OK" removes the picker and hands the picked number, as text, to the
// screen's action. There is no cancel: it stays until "OK" or until its
// screen is left.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/AppContext.h"
#include "app/core/AppState.h"
#include "platform/Files.h"

namespace mg::ui {
class Group;
class PickerWheel;
}  // namespace mg::ui

namespace mg::app {

inline constexpr int kPickerJornadas = 90;

class JornadaPicker {
 public:
  // The 90 labels, by the date rule above.
  static std::vector<std::string> labels(const AppState& app, const platform::Files& files);
  // The number a label stands for: its first two bytes without surrounding
  // white space ("7 - ..." gives 7, "12 - ..." 12, "90" 90).
  static std::string pickedNumber(std::string_view label);
  // Where the wheel starts: the selected jornada, else the first label.
  static int startIndex(const AppState& app);

  // Builds the picker inside parent, filling it from y = top to its bottom
  // (the content area's height); the group it returns belongs to parent and
  // is named "JornadaPicker".
  static ui::Group& open(AppContext& context, ui::Group& parent, float top,
                         std::function<void(std::string number)> onOk);
};

}  // namespace mg::app
