#include "app/core/RecordWrite.h"

namespace mg::app {

const char* writeFailedText(RecordWrite write) {
  switch (write) {
    case RecordWrite::Coupon: return kCouponWriteFailedText;
    case RecordWrite::Deletion: return kDeletionWriteFailedText;
    case RecordWrite::Settings: return kSettingsWriteFailedText;
  }
  return kSettingsWriteFailedText;
}

std::optional<std::string_view> RecordWriteAlerts::after(RecordWrite write, bool written) {
  if (written) {
    toldInRun_.clear();
    return std::nullopt;
  }
  if (!toldInRun_.insert(write).second) return std::nullopt;
  return writeFailedText(write);
}

}  // namespace mg::app
