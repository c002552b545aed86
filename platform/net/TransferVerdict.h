#pragma once
// The verdict on a transfer curl has stopped: keep its body as the document,
// or fail the download with a reason. Pure, so every case is testable
// without a server.
#include <curl/curl.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Http.h"

namespace mg::platform {

struct FinishedTransfer {
  CURLcode code = CURLE_OK;
  std::string curlText;  // curl's error buffer; empty when it wrote none
  long status = 0;       // HTTP status, 0 when no answer came
  std::uint64_t bodyBytes = 0;
  std::uint64_t maxBytes = 0;  // the cap on the body, 0 for none
  bool overCap = false;        // the body callback refused bytes past the cap
  bool stalled = false;        // the progress callback ended a silent transfer
  long stallMs = 0;
  bool began = false;  // the answer's headers had come
  // The lowest-rate limit curl was given; 0 for none.
  long lowestBytesPerSecond = 0;
  long lowestRateSeconds = 0;
  bool written = true;  // the temporary file was flushed, synced and closed
  std::string file;     // the temporary file, named when it could not be written
};

// Nothing when the body is a document to put in place.
std::optional<DownloadFailure> transferFailure(const FinishedTransfer& transfer);

}  // namespace mg::platform
