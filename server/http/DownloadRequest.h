#pragma once
// Reads the raw request target of the download page (common/wire/RequestId.h):
//   /default.aspx?a=<start time>&id=<base64 of pass|code|argument>
// The target is read as it came off the wire: base64's "+", "/" and "=" are
// literal characters here, never form-encoding.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/wire/RequestId.h"
#include "documents/DocumentName.h"
#include "server/columns/ColumnDevelopment.h"

namespace mg::server {

using wire::kDownloadPage;

enum class RequestCode { Current, Jornada, Live, BetTypes, Columns };

struct DownloadRequest {
  RequestCode code;
  std::string codeText;  // "mgc", "mgj", ...: known codes only, safe to log
  std::string argument;  // validated, except for Columns where it is the payload
  // The document that answers it; for Current it is resolved against the
  // store's current jornada when answering.
  std::optional<DocumentName> document;
  // Columns: the checked development of the payload's coupon.
  std::shared_ptr<const ColumnDevelopment> development;
};

enum class TargetFault { NotThePage, BadRequest };

struct TargetError {
  TargetFault fault;
  std::string message;  // short, for the answer body; never echoes the input
  std::string codeText; // the code when it was a known one, else empty
  std::size_t argumentLength = 0;
};

struct TargetReading {
  std::optional<DownloadRequest> request;
  std::optional<TargetError> error;
};

TargetReading readDownloadTarget(std::string_view target);

}  // namespace mg::server
