#include "app/core/Codec.h"

#include "common/Base64.h"

namespace mg::app {

// Pieces of 384 bytes (a multiple of 3) encode to the same text as the whole,
// so the long column payloads need no special path.
std::string encode(std::string_view bytes) { return mg::base64Encode(bytes); }

std::optional<std::string> decode(std::string_view text) { return mg::base64Decode(text); }

}  // namespace mg::app
