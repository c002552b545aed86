#include <gtest/gtest.h>

#include "app/shell/ContentArea.h"

namespace mg::app {
namespace {

struct AreaCase {
  const char* label;
  const char* model;
  int widthPixels, heightPixels;
  ContentArea expected;
};

const AreaCase kCases[] = {
    {"iPad first, whatever its screen", "iPad Air", 1640, 2360, {360, 480, ContentScaling::Uniform}},
    {"iPhone 1136 high", "iPhone", 640, 1136, {320, 568, ContentScaling::Uniform}},
    {"iPhone 960 high", "iPhone", 640, 960, {320, 480, ContentScaling::Uniform}},
    {"iPod counts as iP", "iPod touch", 640, 1136, {320, 568, ContentScaling::Uniform}},
    {"tall phone 1080x2160", "Pixel 7", 1080, 2160, {320, 570, ContentScaling::Stretch}},
    {"phone 1080x1800", "Pixel 7", 1080, 1800, {320, 512, ContentScaling::Stretch}},
    {"ratio exactly 1.72 is not tall", "Galaxy", 1000, 1720, {320, 512, ContentScaling::Stretch}},
    {"ratio just above 1.72", "Galaxy", 1000, 1721, {320, 570, ContentScaling::Stretch}},
    {"zero width does not divide", "Galaxy", 0, 1280, {320, 512, ContentScaling::Stretch}},
    {"ipad in lower case is not an iPad", "ipad", 1080, 2160, {320, 570, ContentScaling::Stretch}},
};

TEST(ContentArea, FirstMatchingRowOfTheTable) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(chooseContentArea(c.model, c.widthPixels, c.heightPixels), c.expected);
  }
}

}  // namespace
}  // namespace mg::app
