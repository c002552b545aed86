#include "documents/JsonText.h"

#include <algorithm>

#include "common/JsonNesting.h"

namespace mg::app {

namespace {

// Decoding is iterative, but copying, comparing and writing a value recurse
// once per level, so a text nested thousands deep that a server (or a damaged
// file) hands over would overflow the stack the first time the app copied it
// into the settings record or wrote bat.json. The nesting is therefore
// checked on the text, before the parser builds anything.
std::optional<nlohmann::json> parseWithin(std::string_view text, int maxNesting) {
  if (!mg::jsonNestingWithin(text, maxNesting)) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                               /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// Depth below (and including) value; stops descending once past limit, so
// the recursion never goes deeper than limit + 1 whatever the value holds.
bool within(const nlohmann::json& value, int depth, int limit) {
  if (!value.is_structured()) return true;
  if (depth + 1 > limit) return false;
  for (const auto& child : value)
    if (!within(child, depth + 1, limit)) return false;
  return true;
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text) {
  return parseWithin(text, kRecordMaxNesting);
}

std::optional<nlohmann::json> parseDocumentJson(std::string_view text) {
  if (text.size() > kDocumentMaxBytes) return std::nullopt;
  return parseWithin(text, kDocumentMaxNesting);
}

bool nestingWithin(const nlohmann::json& value, int limit) { return within(value, 0, limit); }

std::string dumpJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> stringField(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

nlohmann::json membersOtherThan(const nlohmann::json& object, std::initializer_list<std::string_view> known) {
  nlohmann::json other = nlohmann::json::object();
  if (!object.is_object()) return other;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) other[it.key()] = it.value();
  return other;
}

}  // namespace mg::app
