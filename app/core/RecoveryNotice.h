#pragma once
// What the player is told once, when bat.json could not be read as it stood
// and its saved coupons were recovered from it or kept aside.
#include <cstddef>
#include <optional>
#include <string>

namespace mg::app {

inline constexpr const char* kRecoveryNoticeTitle = "Marcagoles";

// Nothing when no coupon was involved (neither recovered nor kept aside).
std::optional<std::string> recoveryNotice(std::size_t recovered, std::size_t setAside);

}  // namespace mg::app
