#pragma once
// Base64 as the data-server requests use it: standard alphabet, "=" padding,
// no line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace mg::app {

std::string encode(std::string_view bytes);
// Nothing for a text that is not strict base64.
std::optional<std::string> decode(std::string_view text);

}  // namespace mg::app
