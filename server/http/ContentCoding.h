#pragma once
// Compression of answers on the wire: which coding a request's
// Accept-Encoding allows (zstd before gzip, neither when it names neither or
// refuses them with q=0), and a streaming encoder that turns a body, piece
// by piece, into that coding with a bounded amount of memory.
#include <zstd.h>

#include <memory>
#include <string>
#include <string_view>

namespace mg::server {

enum class ContentCoding { Identity, Zstd, Gzip };

ContentCoding chooseCoding(std::string_view acceptEncoding);
// The header value: "zstd", "gzip", or "" for identity.
std::string_view codingName(ContentCoding coding);

class BodyEncoder {
 public:
  explicit BodyEncoder(ContentCoding coding);
  ~BodyEncoder();
  BodyEncoder(const BodyEncoder&) = delete;
  BodyEncoder& operator=(const BodyEncoder&) = delete;

  // Appends the encoding of `plain` to `out`; `last` ends the stream. The
  // encoder may hold bytes back until a later piece or the last one. False
  // when the library fails.
  bool encode(std::string_view plain, bool last, std::string& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A whole body at once.
std::string encodeWhole(ContentCoding coding, std::string_view plain);

// A column file in zstd goes as a run of independent frames, one per piece,
// which any zstd stream decoder reads as one stream. A stream then keeps no
// compressor state between pieces: the context belongs to the thread that
// compresses the piece, and a slow reader holds only its last frame.
ZSTD_CCtx* makeFrameContext();
// Appends one whole frame of `plain` to out; false when the library fails.
bool encodeFrame(ZSTD_CCtx* context, std::string_view plain, std::string& out);
// The frame written into `room`, which frameRoom(plain.size()) bytes always
// hold: its size, or 0 when the library fails. A caller that keeps its room
// keeps no frame-sized buffer per stream.
std::size_t encodeFrameInto(ZSTD_CCtx* context, std::string_view plain, char* room, std::size_t capacity);
std::size_t frameRoom(std::size_t plainBytes);

}  // namespace mg::server
