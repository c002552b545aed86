#pragma once
// Reading the text of bat.json leniently. The record is the player's own data,
// written by this app or by an earlier release of it, so one field that does
// not decode (a byte that is not UTF-8, a lone surrogate, a number out of
// range, a document nested deeper than this release writes, a file cut short)
// must not cost the saved coupons beside it.
//
// The text is split along its own structure: the members of the top-level
// object, and the items of its "saves" list. Each piece is decoded on its own.
// A piece that does not decode, or that nests deeper than a record may be
// written, is kept verbatim in its set-aside form (setAsideForm): plain JSON
// that fits wherever the piece stood, so the next write stores it as it is
// and the next read finds nothing damaged.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace mg::app {

struct RecordSalvage {
  // An object: what decoded, and the set-aside form of what did not.
  nlohmann::json value = nlohmann::json::object();
  // Some piece had to be set aside, or the text was not one whole object:
  // the file is not as this release writes it.
  bool damaged = false;
};

// Nothing when the text is larger than a record may be (kRecordMaxBytes), is
// not an object at all, or is damaged and holds no piece that decodes: there
// is nothing to salvage. Members whose key does not decode, and text after
// the object, are kept under free keys "setAside", "setAside-2", ...
std::optional<RecordSalvage> salvageRecordText(std::string_view text);

// A piece of the text that cannot be used, as JSON holding its bytes exactly:
// {"setAside": text} for UTF-8 text, {"setAsideBase64": its base64} otherwise.
nlohmann::json setAsideForm(std::string_view text);
// The bytes a set-aside form holds; nothing for any other value.
std::optional<std::string> setAsideText(const nlohmann::json& value);

}  // namespace mg::app
