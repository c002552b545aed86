#pragma once
// The writers of the settings record, each told apart when its write fails,
// and which failure calls for an alert.
#include <optional>
#include <set>
#include <string_view>

namespace mg::app {

enum class RecordWrite {
  Coupon,    // a coupon saved (the save dialog, the export's automatic save)
  Deletion,  // a saved coupon deleted
  Settings,  // everything else: the selected jornada, the consent, the record made anew
};

inline constexpr const char* kCouponWriteFailedText = "No se pudo guardar la quiniela\nCompruebe el espacio libre";
inline constexpr const char* kDeletionWriteFailedText = "No se pudo borrar la quiniela\nCompruebe el espacio libre";
inline constexpr const char* kSettingsWriteFailedText =
    "No se pudieron guardar los ajustes\nCompruebe el espacio libre";

const char* writeFailedText(RecordWrite write);

// One alert per run of failures: a disk that stays full fails every write,
// and the player needs to hear it once, not on every touch. A run ends with
// the next write that succeeds. Within a run each writer is still told once,
// so a coupon that was not saved is never passed over because the jornada
// choice before it failed first.
class RecordWriteAlerts {
 public:
  // The text of the alert this outcome calls for, or nothing.
  std::optional<std::string_view> after(RecordWrite write, bool written);

 private:
  std::set<RecordWrite> toldInRun_;
};

}  // namespace mg::app
