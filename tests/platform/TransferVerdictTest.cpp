#include "platform/net/TransferVerdict.h"

#include <gtest/gtest.h>

namespace mg::platform {
namespace {

FinishedTransfer answered(long status, std::uint64_t bytes) {
  FinishedTransfer t;
  t.status = status;
  t.bodyBytes = bytes;
  t.file = "/docs/.part-7";
  return t;
}

TEST(TransferVerdict, EachWayATransferEnds) {
  struct Case {
    const char* label;
    FinishedTransfer transfer;
    std::optional<std::string> failure;  // nothing: the body is kept
  };
  auto with = [](FinishedTransfer t, auto change) {
    change(t);
    return t;
  };
  const Case cases[] = {
      {"a document", answered(200, 10), std::nullopt},
      {"a redirect that ended in a document", answered(203, 1), std::nullopt},
      {"over the cap, refused by the body callback",
       with(answered(200, 10), [](auto& t) { t.overCap = true, t.maxBytes = 10, t.code = CURLE_WRITE_ERROR; }),
       "answer larger than 10 bytes"},
      {"over the cap, announced by the server",
       with(answered(200, 0), [](auto& t) { t.maxBytes = 5, t.code = CURLE_FILESIZE_EXCEEDED; }),
       "answer larger than 5 bytes"},
      {"stalled", with(answered(200, 3), [](auto& t) { t.stalled = true, t.stallMs = 4000, t.code = CURLE_ABORTED_BY_CALLBACK; }),
       "no data for 4000 ms"},
      {"below the lowest rate",
       with(answered(200, 3),
            [](auto& t) {
              t.code = CURLE_OPERATION_TIMEDOUT, t.began = true, t.curlText = "Operation too slow";
              t.lowestBytesPerSecond = 1024, t.lowestRateSeconds = 30;
            }),
       "below the lowest rate (1024 bytes/s for 30 s)"},
      {"a connect time-out, before any answer, with curl's text",
       with(answered(0, 0),
            [](auto& t) {
              t.code = CURLE_OPERATION_TIMEDOUT, t.curlText = "Connection timed out after 5000 ms";
              t.lowestBytesPerSecond = 1024, t.lowestRateSeconds = 30;
            }),
       "Connection timed out after 5000 ms"},
      {"a time-out without a rate limit keeps curl's text",
       with(answered(200, 3), [](auto& t) { t.code = CURLE_OPERATION_TIMEDOUT, t.began = true, t.curlText = "slow"; }),
       "slow"},
      {"refused connection, no curl text", with(answered(0, 0), [](auto& t) { t.code = CURLE_COULDNT_CONNECT; }),
       curl_easy_strerror(CURLE_COULDNT_CONNECT)},
      {"no answer at all", answered(0, 0), "no HTTP answer"},
      {"not found", answered(404, 120), "HTTP status 404"},
      {"server error", answered(503, 20), "HTTP status 503"},
      {"no content", answered(204, 0), "HTTP status 204 without a document"},
      {"not modified with a body", answered(304, 5), "HTTP status 304 without a document"},
      {"an empty 200", answered(200, 0), "HTTP status 200 without a document"},
      {"the file could not be written", with(answered(200, 9), [](auto& t) { t.written = false; }),
       "could not write /docs/.part-7"},
      {"the cap wins over an error status", with(answered(500, 10), [](auto& t) { t.overCap = true, t.maxBytes = 8; }),
       "answer larger than 8 bytes"},
      {"an error status wins over a failed write", with(answered(404, 9), [](auto& t) { t.written = false; }),
       "HTTP status 404"},
  };
  for (const Case& c : cases) {
    const auto failure = transferFailure(c.transfer);
    ASSERT_EQ(failure.has_value(), c.failure.has_value()) << c.label;
    if (failure) EXPECT_EQ(failure->message, *c.failure) << c.label;
  }
}

}  // namespace
}  // namespace mg::platform
