// Which failed write of the record is told, in which words.
#include "app/core/RecordWrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg::app {
namespace {

struct Step {
  RecordWrite write;
  bool written;
  const char* told;  // nullptr: no alert
};

constexpr const char* kCoupon = "No se pudo guardar la quiniela\nCompruebe el espacio libre";
constexpr const char* kSettings = "No se pudieron guardar los ajustes\nCompruebe el espacio libre";
constexpr const char* kDeletion = "No se pudo borrar la quiniela\nCompruebe el espacio libre";

TEST(RecordWriteAlerts, EachWriterHasItsWordsOncePerRunOfFailures) {
  const struct {
    const char* label;
    std::vector<Step> steps;
  } cases[] = {
      {"each writer in its own words",
       {{RecordWrite::Coupon, false, kCoupon},
        {RecordWrite::Coupon, true, nullptr},
        {RecordWrite::Settings, false, kSettings},
        {RecordWrite::Settings, true, nullptr},
        {RecordWrite::Deletion, false, kDeletion}}},
      {"a full disk: the jornada choice is told once however often it fails",
       {{RecordWrite::Settings, false, kSettings},
        {RecordWrite::Settings, false, nullptr},
        {RecordWrite::Settings, false, nullptr}}},
      {"told again only after a write succeeded in between",
       {{RecordWrite::Coupon, false, kCoupon},
        {RecordWrite::Coupon, false, nullptr},
        {RecordWrite::Settings, true, nullptr},
        {RecordWrite::Coupon, false, kCoupon}}},
      {"a coupon not saved is told even after another writer's failure",
       {{RecordWrite::Settings, false, kSettings},
        {RecordWrite::Coupon, false, kCoupon},
        {RecordWrite::Settings, false, nullptr},
        {RecordWrite::Coupon, false, nullptr}}},
      {"success tells nothing", {{RecordWrite::Coupon, true, nullptr}, {RecordWrite::Deletion, true, nullptr}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RecordWriteAlerts alerts;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      const auto told = alerts.after(step.write, step.written);
      if (step.told)
        EXPECT_EQ(told, std::string_view(step.told)) << "step " << i;
      else
        EXPECT_FALSE(told) << "step " << i << ": " << *told;
    }
  }
}

}  // namespace
}  // namespace mg::app
