#pragma once
// JSON text to and from values without exceptions: undecodable text gives
// nothing, and text that nlohmann cannot encode as UTF-8 is repaired rather
// than thrown on.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace mg::app {

// Every document the app reads is a few levels deep (bat.json, the deepest,
// holds four); a text nested deeper than this does not decode.
inline constexpr int kMaxJsonNesting = 64;

// Nothing for text that is not JSON or that nests deeper than kMaxJsonNesting.
std::optional<nlohmann::json> parseJson(std::string_view text);
std::string dumpJson(const nlohmann::json& value);

// The string value of key in an object; nothing when the key is missing or
// holds another JSON type (a number 7 is not the text "7").
std::optional<std::string> stringField(const nlohmann::json& object, std::string_view key);

}  // namespace mg::app
