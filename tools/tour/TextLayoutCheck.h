#pragma once
// A check of what the display tree shows as texts: no two visible texts whose
// boxes overlap or that stand side by side on one line with no room between
// them, and no text running out of the screen or out of the sides
// of its clipping container. The boxes are those of the laid-out lines
// (their real widths, not the wrap width), measured with the font metrics
// the screens were laid out with.
//
// A text hidden under an opaque rectangle or image drawn after it (an
// alert's panel, a covering overlay) is not compared with what lies above
// it. A text cut at the top or bottom of a clipping container is a row
// scrolled partly out of its list, which is fine; cut at a side it is not.
#include <string>
#include <vector>

namespace mg::ui {
class Stage;
}

namespace mg::tour {

struct TextFault {
  std::string what;  // a sentence naming the text(s) and their boxes
};

std::vector<TextFault> textLayoutFaults(const ui::Stage& stage);

}  // namespace mg::tour
