// The head written before every answer: what a client reads to frame the
// body and to know whether the connection stays open.
#include <gtest/gtest.h>

#include "server/http/Answer.h"
#include "server/http/ResponseHead.h"

namespace mg::server {
namespace {

TEST(ResponseHead, FramesTheBodyAndSaysWhetherTheConnectionStays) {
  const struct {
    ResponseHeadFields fields;
    std::string expected;
  } cases[] = {
      {{200, kJsonType, 34395, true},
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 34395\r\n"
       "Connection: keep-alive\r\n\r\n"},
      {{404, kTextType, 16, true},
       "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 16\r\n"
       "Connection: keep-alive\r\n\r\n"},
      {{414, kTextType, 0, false},
       "HTTP/1.1 414 URI Too Long\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 0\r\n"
       "Connection: close\r\n\r\n"},
      {{200, kTextType, 1'000'000'000'000ull, true},
       "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 1000000000000\r\n"
       "Connection: keep-alive\r\n\r\n"},
      // Every optional field once: a cache that meets a field twice may
      // take either, or refuse the answer.
      {{304, kJsonType, 34395, true, "zstd", false, true, "\"r7\"", "public, max-age=30", 0},
       "HTTP/1.1 304 Not Modified\r\nContent-Type: application/json\r\nContent-Encoding: zstd\r\n"
       "Vary: Accept-Encoding\r\nETag: \"r7\"\r\nCache-Control: public, max-age=30\r\nConnection: keep-alive\r\n\r\n"},
      {{503, kTextType, 0, false, {}, true, false, {}, "no-store", 5},
       "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n"
       "Retry-After: 5\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"},
  };
  // One buffer for all, as a connection reuses its own: nothing of an
  // earlier head may be left in a later one.
  std::string out;
  for (const auto& c : cases) {
    writeResponseHead(c.fields, out);
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace mg::server
