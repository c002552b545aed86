#pragma once
// A vertically scrolling view of content of any size, clipped to its box.
//
// Children go into content() in content coordinates (0, 0 = top-left of the
// scrolled content). The scroll height is the given scrollHeight, or the
// bottom of the content's bounds when it is 0. A child's touch is taken over
// once the finger has moved more than handOverDistance vertically; a child
// may also hand it over at once with takeFocus(event).
#include "platform/ui/ClipContainer.h"
#include "platform/ui/Color.h"
#include "platform/ui/Group.h"
#include "platform/ui/Scroller.h"

#include <optional>

namespace mg::ui {

struct Ui;

struct ScrollViewOptions {
  float left = 0, top = 0;
  float width = 320, height = 400;
  float scrollHeight = 0;  // 0: measured from the content
  bool bounce = true;
  bool momentum = false;
  float handOverDistance = 10;
  std::optional<Color> backgroundColor;  // none: see-through
};

// Placed from its top-left corner at (left, top).
class ScrollView : public Group {
 public:
  ScrollView(Ui& ui, ScrollViewOptions options);

  Group& content() { return *content_; }
  // Call after adding or removing content when scrollHeight is measured.
  void updateScrollHeight();
  void setScrollHeight(float height);
  float scrollY() const { return static_cast<float>(scroller_.offset()); }
  void scrollToY(float y, platform::Millis time = 0);
  // Hands the rest of a touch from a child to the view.
  void takeFocus(const TouchEvent& e);
  Scroller& scroller() { return scroller_; }

 private:
  float measuredHeight() const;

  Ui& ui_;
  ScrollViewOptions options_;
  ClipContainer* clip_ = nullptr;
  Group* content_ = nullptr;
  Scroller scroller_;
};

}  // namespace mg::ui
