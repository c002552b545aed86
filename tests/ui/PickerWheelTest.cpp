#include <gtest/gtest.h>

#include <string>

#include "platform/ui/PickerWheel.h"
#include "tests/ui/UiFixture.h"

namespace mg::ui::testing {
namespace {

class PickerWheelTest : public UiTest {
 protected:
  PickerWheel& wheel(int start) {
    PickerWheelOptions o;
    o.top = 100;
    o.rowHeight = 30;
    o.visibleRows = 5;
    for (int i = 1; i <= 90; ++i) o.labels.push_back(std::to_string(i));
    o.labels[6] = "7 - 12/10/2024";
    o.startIndex = start;
    o.onChange = [this](const PickerValue& v) { changes.push_back(v.index); };
    return screen().add<PickerWheel>(ui(), o);
  }
  std::vector<int> changes;
};

TEST_F(PickerWheelTest, StartsOnTheStartIndexAndClampsIt) {
  EXPECT_EQ(wheel(12).getValue().index, 12);
  EXPECT_EQ(wheel(12).getValue().label, "12");
  EXPECT_EQ(wheel(0).getValue().index, 1);
  EXPECT_EQ(wheel(500).getValue().label, "90");
}

struct DragCase {
  const char* label;
  float dy;
  int index;
};

TEST_F(PickerWheelTest, DragTurnsTheWheelAndSettlesOnTheNearestLabel) {
  const DragCase cases[] = {
      {"two rows up", -60, 12},
      {"a little less than one and a half rows", -44, 11},
      {"one row down", 30, 9},
      {"far past the start", 2000, 1},
      {"far past the end", -5000, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    screen().removeAllChildren();
    auto& w = wheel(10);
    drag(100, 175, 0, c.dy);
    EXPECT_EQ(w.getValue().index, c.index);
    loop.advance(500);
    EXPECT_EQ(w.getValue().index, c.index) << "settling does not change the value";
  }
}

TEST_F(PickerWheelTest, ValueIsTheWholeLabelAndChangesAreReported) {
  auto& w = wheel(5);
  drag(100, 175, 0, -60);
  EXPECT_EQ(w.getValue().label, "7 - 12/10/2024");
  EXPECT_EQ(changes, (std::vector<int>{7}));
  w.setIndex(90);
  EXPECT_EQ(w.getValue().index, 90);
  // The middle band shows the label it stands on.
  loop.advance(500);
  EXPECT_NE(w.findText("90"), nullptr);
}

}  // namespace
}  // namespace mg::ui::testing
