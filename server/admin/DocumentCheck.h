#pragma once
// Checks run before a document is let into the store, so that the server
// never hands the app a document its readers would trip over: jornada and
// live documents go through the app's own readers (season/check), the
// bet-type table through the catalogue the server develops.
#include <optional>
#include <string>
#include <string_view>

#include "documents/DocumentName.h"

namespace mg::server {

// Nothing when body is a well-formed document for name; otherwise a short
// description of the first fault found. A body larger than kDocumentMaxBytes
// or nested deeper than kDocumentMaxNesting (common/Limits.h) is refused
// whatever keys hold it.
std::optional<std::string> checkDocument(const DocumentName& name, std::string_view body);

}  // namespace mg::server
