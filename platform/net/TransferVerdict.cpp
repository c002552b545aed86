#include "platform/net/TransferVerdict.h"

namespace mg::platform {

std::optional<DownloadFailure> transferFailure(const FinishedTransfer& t) {
  auto fail = [](std::string message) { return std::optional<DownloadFailure>(DownloadFailure{std::move(message)}); };
  // The cap and the stall end the transfer through a callback, so curl's own
  // code (a write error, an abort) says less than the flag that caused it.
  if (t.overCap || t.code == CURLE_FILESIZE_EXCEEDED)
    return fail("answer larger than " + std::to_string(t.maxBytes) + " bytes");
  if (t.stalled) return fail("no data for " + std::to_string(t.stallMs) + " ms");
  // Once the answer has begun, curl's only time-out is the lowest rate (the
  // connect time-out is over, and no total time is set).
  if (t.code == CURLE_OPERATION_TIMEDOUT && t.began && t.lowestBytesPerSecond > 0 && t.lowestRateSeconds > 0)
    return fail("below the lowest rate (" + std::to_string(t.lowestBytesPerSecond) + " bytes/s for " +
                std::to_string(t.lowestRateSeconds) + " s)");
  // Connect time-outs, refused connections and broken transfers.
  if (t.code != CURLE_OK) return fail(t.curlText.empty() ? curl_easy_strerror(t.code) : t.curlText);
  if (t.status <= 0) return fail("no HTTP answer");
  // An error page must never replace a good document.
  if (t.status >= 400) return fail("HTTP status " + std::to_string(t.status));
  if (!carriesADocument(t.status, t.bodyBytes))
    return fail("HTTP status " + std::to_string(t.status) + " without a document");
  if (!t.written) return fail("could not write " + t.file);
  return std::nullopt;
}

}  // namespace mg::platform
