#pragma once
// A wheel of one column of labels; the label in the middle band is the value.
//
// Dragging turns the wheel; on release it settles on the nearest label.
// Indices start at 1. Each label is a Text node with its label as text.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Group.h"
#include "platform/ui/Scroller.h"

namespace mg::ui {

struct Ui;
class ClipContainer;
class Text;

struct PickerValue {
  std::string label;
  int index = 0;  // 1-based; 0 when the wheel has no labels
};

struct PickerWheelOptions {
  float left = 0, top = 0;
  float width = 280;
  float rowHeight = 32;
  int visibleRows = 5;  // odd: the middle one is the value
  std::vector<std::string> labels;
  int startIndex = 1;
  Font font{"default", 18, false};
  Color labelColor = Color::black();
  Color background = Color::rgb(0.92f, 0.92f, 0.94f);
  Color bandColor = Color::rgb(0.75f, 0.82f, 0.95f, 0.6f);
  // After the wheel settled on a new label.
  std::function<void(const PickerValue&)> onChange;
};

// Placed from its top-left corner at (left, top); height = rowHeight x visibleRows.
class PickerWheel : public Group {
 public:
  PickerWheel(Ui& ui, PickerWheelOptions options);

  PickerValue getValue() const;
  // Out-of-range indices are clamped.
  void setIndex(int index, platform::Millis time = 0);
  float wheelHeight() const;
  int labelCount() const { return static_cast<int>(options_.labels.size()); }

 private:
  void onScroll(float offset);
  bool onTouch(const TouchEvent& e);
  int indexAt(float offset) const;  // 0-based

  Ui& ui_;
  PickerWheelOptions options_;
  ClipContainer* clip_ = nullptr;
  Group* column_ = nullptr;
  Scroller scroller_;
  int settled_ = 0;  // 0-based index of the value
};

}  // namespace mg::ui
