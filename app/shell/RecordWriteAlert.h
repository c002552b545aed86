#pragma once
// The alert for a write of the settings record that failed: every writer of
// bat.json tells recordWritten of the app state, so this one place serves them
// all, each with its own words (RecordWrite.h), once per run of failures.
#include "app/core/AppContext.h"
#include "app/core/RecordWrite.h"

namespace mg::app {

inline constexpr const char* kRecordWriteFailedTitle = "Marcagoles";
// The words for a coupon that could not be saved.
inline constexpr const char* kRecordWriteFailedText = kCouponWriteFailedText;

// Makes a failed write show its alert, with one button "Ok", over whatever
// screen is on show.
void reportRecordWriteFailures(AppContext& context);

}  // namespace mg::app
