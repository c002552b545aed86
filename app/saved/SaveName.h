#pragma once
// The one test a coupon's name must pass: fewer than 16 bytes of UTF-8, so
// "ñ" and "á" count two. Nothing else is asked of it: it is not trimmed, it
// may be empty, and a name already in use is stored again.
#include <cstddef>
#include <optional>
#include <string>

namespace mg::app {

inline constexpr std::size_t kMaxSaveNameBytes = 15;

inline bool isAcceptedSaveName(const std::optional<std::string>& name) {
  return name && name->size() <= kMaxSaveNameBytes;
}

}  // namespace mg::app
