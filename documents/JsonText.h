#pragma once
// JSON text to and from values without exceptions: undecodable text gives
// nothing, and text that nlohmann cannot encode as UTF-8 is repaired rather
// than thrown on.
//
// Two sizes of limit. The settings record bat.json may nest up to
// kRecordMaxNesting; it embeds a whole server document one level below its
// top, so server documents (jornada, live, bet-type table) are held to the
// much lower kDocumentMaxNesting and kDocumentMaxBytes. A document the app
// accepts can then never make the record it is stored in unreadable.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/Limits.h"

namespace mg::app {

// Nothing for text that is not JSON or that nests deeper than kRecordMaxNesting.
std::optional<nlohmann::json> parseJson(std::string_view text);
// Nothing for text that is not JSON, is larger than kDocumentMaxBytes or nests
// deeper than kDocumentMaxNesting: such a text is not a server document.
std::optional<nlohmann::json> parseDocumentJson(std::string_view text);
// The same nesting test on a value already decoded (kDocumentMaxNesting for a
// document): its arrays and objects open at most limit levels deep.
bool nestingWithin(const nlohmann::json& value, int limit);

std::string dumpJson(const nlohmann::json& value);

// The string value of key in an object; nothing when the key is missing or
// holds another JSON type (a number 7 is not the text "7").
std::optional<std::string> stringField(const nlohmann::json& object, std::string_view key);

// The members of an object whose keys are not among known, as an object: what
// a record of a newer version (or another app) holds beside ours, kept so that
// writing the record back loses none of it. Empty for a non-object.
nlohmann::json membersOtherThan(const nlohmann::json& object, std::initializer_list<std::string_view> known);

}  // namespace mg::app
