#pragma once
// zstd frames of a column file's pieces, made without a match search.
//
// Each line of a column file differs from the line before in a few
// characters, so the matches are known in advance: the bytes of a line equal
// to those one line back are a match 17 bytes back, the rest are literals.
// zstd then only codes those sequences (ZSTD_compressSequences), which on
// the 3^14 development takes about half the time of its own fastest search
// and packs tighter. The comparison is of the bytes themselves, so any text
// gives a correct frame; only lines that repeat their neighbour give a small
// one. A piece that does not start at a line, or that the library refuses
// that way, is compressed the usual way.
//
// The first line of such a frame goes alone in a raw block, and the rest
// only says what changes from line to line. A development's pieces that
// start at the same point of its fastest factors' cycle change alike, only
// their slower factors' characters differ, so the encoder makes such a
// piece's frame from the last one: the same bytes with the first line put
// in. It does so only when the last frame, so changed, decodes to the new
// piece, which it checks byte for byte, whatever the text.
#include <cstddef>
#include <memory>
#include <string_view>

namespace mg::server {

// The most bytes a frame of a column file's stream may take: a reader holds
// its last frame, so this bounds what a slow reader keeps. A piece whose
// frame would be larger is cut (encodeWithin); column files pack their
// 256 KiB pieces into 12 to 30 KiB.
inline constexpr std::size_t kMaxFrameBytes = 48u << 10;

// The longest piece whose frame may be made again from the last: its first
// line and one block of the library's (128 KiB) for the rest.
inline constexpr std::size_t kMostReusablePieceBytes = (128u << 10) + 17;

class ColumnFrameEncoder {
 public:
  ColumnFrameEncoder();
  ~ColumnFrameEncoder();
  ColumnFrameEncoder(const ColumnFrameEncoder&) = delete;
  ColumnFrameEncoder& operator=(const ColumnFrameEncoder&) = delete;

  // False when the library could not make its context.
  bool ready() const;
  // One whole frame of `plain` written into `room` (frameRoom(plain.size())
  // bytes hold any): its size, or 0 when the library fails. `atLineStart`:
  // the piece begins at the start of a line of the file.
  std::size_t encode(std::string_view plain, bool atLineStart, char* room, std::size_t capacity);
  // The same for the longest start of `plain` whose frame takes at most
  // `limit` bytes: the piece is halved (in whole lines when it starts at one)
  // until its frame fits. `taken`: how many bytes of `plain` the frame holds.
  // A limit below frameRoom(limit / 2) may find none: 0, as on failure.
  std::size_t encodeWithin(std::string_view plain, bool atLineStart, std::size_t limit, char* room,
                           std::size_t capacity, std::size_t& taken);
  // How the last frame was made, for the tests.
  bool lastFromLines() const { return lastFromLines_; }
  // Whether it was the frame before made again for another first line.
  bool lastReused() const { return lastReused_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool lastFromLines_ = false;
  bool lastReused_ = false;
};

}  // namespace mg::server
