#pragma once
// The decoders a client uses on an encoded answer, for the server tests
// that read what went on the wire: the whole body back, or a marker text
// when the stream is broken, so a test's comparison names the failure.
#include <zlib.h>
#include <zstd.h>

#include <string>

#include "server/http/ContentCoding.h"

namespace mg::server::testing {

inline std::string unzstd(const std::string& packed) {
  std::string out;
  ZSTD_DStream* stream = ZSTD_createDStream();
  ZSTD_inBuffer in{packed.data(), packed.size(), 0};
  std::string buffer(ZSTD_DStreamOutSize(), '\0');
  while (in.pos < in.size) {
    ZSTD_outBuffer o{buffer.data(), buffer.size(), 0};
    const std::size_t result = ZSTD_decompressStream(stream, &o, &in);
    if (ZSTD_isError(result)) {
      ZSTD_freeDStream(stream);
      return "<broken zstd>";
    }
    out.append(buffer.data(), o.pos);
  }
  ZSTD_freeDStream(stream);
  return out;
}

inline std::string gunzip(const std::string& packed) {
  z_stream z{};
  inflateInit2(&z, 15 + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  std::string buffer(1 << 16, '\0');
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer.data());
    z.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&z, Z_NO_FLUSH);
    out.append(buffer.data(), buffer.size() - z.avail_out);
  }
  inflateEnd(&z);
  return result == Z_STREAM_END ? out : "<broken gzip>";
}

inline std::string decodeBody(ContentCoding coding, const std::string& packed) {
  return coding == ContentCoding::Zstd ? unzstd(packed) : coding == ContentCoding::Gzip ? gunzip(packed) : packed;
}

}  // namespace mg::server::testing
