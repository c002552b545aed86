#pragma once
// The status line and headers of an answer, written as bytes ahead of its
// body. The server writes them itself instead of serialising a message
// object: they are the same few lines for every answer, and a connection
// that sends the same document again reuses the text it already has.
#include <cstdint>
#include <string>
#include <string_view>

namespace mg::server {

struct ResponseHeadFields {
  int status = 200;
  std::string_view contentType;
  std::uint64_t contentLength = 0;
  bool keepAlive = true;
  // "zstd" or "gzip" for an encoded body; empty for a plain one.
  std::string_view contentEncoding;
  // The body follows in chunks and no length is announced.
  bool chunked = false;
  // A Cache-Control header's value; none when empty.
  std::string_view cacheControl;
};

// Replaces out with the head, ending in the empty line; keeps out's capacity.
void writeResponseHead(const ResponseHeadFields& fields, std::string& out);

}  // namespace mg::server
