#define ZSTD_STATIC_LINKING_ONLY
#include "server/http/ColumnFrames.h"

#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/wire/ColumnLine.h"
#include "server/http/ContentCoding.h"

namespace mg::server {
namespace {

constexpr std::size_t kLine = kColumnLineBytes;
static_assert(kLine <= 32, "a line's difference mask is one 32-bit word");
// The shortest match the library takes from outside at every level.
constexpr std::size_t kMinMatch = 4;

// Bit k set: byte line + k differs from the byte one line before, over the
// line's bytes that lie below `end`.
std::uint32_t lineDifference(const char* p, std::size_t line, std::size_t end) {
  std::uint32_t diff = 0;
  std::size_t k = 0;
#if defined(__SSE2__)
  if (line + 16 <= end) {
    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + line));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + line - kLine));
    diff = static_cast<std::uint16_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(now, before)));
    k = 16;
  }
#endif
  for (; k < kLine && line + k < end; ++k)
    if (p[line + k] != p[line + k - kLine]) diff |= 1u << k;
  return diff;
}

// The sequences of `plain` past its first line, which the frame holds
// raw: a match one line back for every run of bytes equal to the line
// before (at least kMinMatch long), literals for everything else. At most
// one sequence a line. Their positions count from the second line, as the
// library reads them.
std::size_t lineSequences(std::string_view plain, ZSTD_Sequence* out) {
  const char* p = plain.data();
  const std::size_t n = plain.size();
  std::size_t count = 0;
  std::size_t literalsFrom = kLine;  // the first byte no sequence covers yet
  std::size_t runFrom = kLine;       // the first byte of the current equal run
  auto emit = [&](std::size_t runEnd) {
    if (runEnd < runFrom + kMinMatch) return;
    out[count++] = ZSTD_Sequence{static_cast<unsigned>(kLine), static_cast<unsigned>(runFrom - literalsFrom),
                                 static_cast<unsigned>(runEnd - runFrom), 0};
    literalsFrom = runEnd;
  };
  for (std::size_t line = kLine; line < n; line += kLine) {
    const std::uint32_t diff = lineDifference(p, line, n);
    if (diff == 0) continue;
    emit(line + static_cast<std::size_t>(__builtin_ctz(diff)));
    runFrom = line + 32 - static_cast<std::size_t>(__builtin_clz(diff));
  }
  if (n > runFrom) emit(n);
  return count;
}

// A frame made of the first line, raw, and the blocks the library makes of
// the rest with that line as its prefix: the matches of the second line
// reach back into the first. The frame's head is written here: its magic
// number, a single segment (the window is the whole piece) and the
// content's size in four bytes, no checksum.
constexpr std::uint32_t kFrameMagic = 0xFD2FB528u;
constexpr unsigned char kSingleSegmentFourByteSize = 0xA0;
constexpr std::size_t kBlockHeadBytes = 3;
constexpr std::size_t kFrameHeadBytes = 4 + 1 + 4;
// Where every such frame holds its first line.
constexpr std::size_t kFirstLineAt = kFrameHeadBytes + kBlockHeadBytes;

void putLittleEndian(unsigned char* at, std::uint32_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The frame of `plain`, whose `count` sequences lineSequences made, into
// `room`: its size, or 0 when the library refuses.
std::size_t lineFrame(ZSTD_CCtx* context, std::string_view plain, const ZSTD_Sequence* sequences, std::size_t count,
                      char* room, std::size_t capacity) {
  if (plain.size() > UINT32_MAX || capacity <= kFirstLineAt + kLine) return 0;
  auto* out = reinterpret_cast<unsigned char*>(room);
  // The rest is made past the room of the head and the first line, and its
  // blocks then moved to follow them, without the head the library wrote.
  const std::size_t restAt = kFirstLineAt + kLine;
  // The library leaves the context past its last frame: a prefix is taken
  // only at the start of one.
  ZSTD_CCtx_reset(context, ZSTD_reset_session_only);
  if (ZSTD_isError(ZSTD_CCtx_refPrefix(context, plain.data(), kLine))) return 0;
  const std::size_t rest = ZSTD_compressSequences(context, room + restAt, capacity - restAt, sequences, count,
                                                  plain.data() + kLine, plain.size() - kLine);
  if (ZSTD_isError(rest)) return 0;
  const std::size_t restHead = ZSTD_frameHeaderSize(room + restAt, rest);
  if (ZSTD_isError(restHead) || restHead >= rest) return 0;
  putLittleEndian(out, kFrameMagic, 4);
  out[4] = kSingleSegmentFourByteSize;
  putLittleEndian(out + 5, static_cast<std::uint32_t>(plain.size()), 4);
  // A raw block (type 0), not the last, of one line.
  putLittleEndian(out + kFrameHeadBytes, static_cast<std::uint32_t>(kLine << 3), kBlockHeadBytes);
  std::memcpy(out + kFirstLineAt, plain.data(), kLine);
  std::memmove(out + restAt, out + restAt + restHead, rest - restHead);
  return restAt + rest - restHead;
}

// Whether the frame holds, past its first line, one compressed block that
// ends it. Such a block codes the sequences it was given as they are; a
// raw one would hold every byte as it is, and the library would cut the
// sequences where it splits blocks.
bool oneCodedBlockPast(const char* frame, std::size_t size) {
  const std::size_t at = kFirstLineAt + kLine;
  if (size < at + kBlockHeadBytes) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(frame + at);
  const std::uint32_t head = b[0] | (b[1] << 8) | (static_cast<std::uint32_t>(b[2]) << 16);
  const bool last = head & 1;
  const bool compressed = ((head >> 1) & 3) == 2;
  return last && compressed && at + kBlockHeadBytes + (head >> 3) == size;
}

// The last frame made from lines, to be made again for another piece. The
// frame's first line goes raw; past it, in its one compressed block, each
// byte is either a literal, the byte of the kept piece, or a match, the
// byte one line back. So the frame with another piece's first line put in
// decodes to that piece exactly when the piece has the kept piece's byte at
// every literal and repeats the byte one line back at every match:
// decodesTo checks that, byte for byte.
class ReusableFrame {
 public:
  // `sequences`: those of lineSequences, which made `frame`.
  void keep(std::string_view plain, const ZSTD_Sequence* sequences, std::size_t count, const char* frame,
            std::size_t size) {
    valid_ = false;
    if (!oneCodedBlockPast(frame, size)) return;
    plain_.assign(plain);
    matched_.assign(plain.size() / 64 + 1, 0);
    std::size_t at = kLine;
    for (std::size_t i = 0; i < count; ++i) {
      at += sequences[i].litLength;
      markMatched(at, at + sequences[i].matchLength);
      at += sequences[i].matchLength;
    }
    frame_.assign(frame, size);
    valid_ = true;
  }

  bool decodesTo(std::string_view piece) const {
    if (!valid_ || piece.size() != plain_.size()) return false;
    const char* p = piece.data();
    const char* kept = plain_.data();
    const std::size_t n = piece.size();
    auto fits = [&](std::size_t i) { return matchedAt(i) ? p[i] == p[i - kLine] : p[i] == kept[i]; };
    std::size_t i = kLine;
    for (; i < n && i % 16 != 0; ++i)
      if (!fits(i)) return false;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
      const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - kLine));
      const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept + i));
      const auto sameAsBack = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(now, back)));
      const auto sameAsKept = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(now, was)));
      const auto matches = static_cast<std::uint32_t>(matched_[i / 64] >> (i % 64)) & 0xffffu;
      if ((((sameAsBack & matches) | (sameAsKept & ~matches)) & 0xffffu) != 0xffffu) return false;
    }
#endif
    for (; i < n; ++i)
      if (!fits(i)) return false;
    return true;
  }

  // The frame with `firstLine` put in, into `room`; 0 when it does not fit.
  std::size_t writeWith(const char* firstLine, char* room, std::size_t capacity) const {
    if (frame_.size() > capacity) return 0;
    std::memcpy(room, frame_.data(), frame_.size());
    std::memcpy(room + kFirstLineAt, firstLine, kLine);
    return frame_.size();
  }

 private:
  bool matchedAt(std::size_t i) const { return (matched_[i / 64] >> (i % 64)) & 1; }
  void markMatched(std::size_t from, std::size_t to) {
    while (from < to) {
      const std::size_t bit = from % 64;
      const std::size_t take = std::min<std::size_t>(64 - bit, to - from);
      const std::uint64_t ones = take == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << take) - 1;
      matched_[from / 64] |= ones << bit;
      from += take;
    }
  }

  std::string plain_;
  std::vector<std::uint64_t> matched_;  // bit i: byte i is a match
  std::string frame_;
  bool valid_ = false;
};

}  // namespace

struct ColumnFrameEncoder::State {
  ZSTD_CCtx* context = nullptr;
  std::vector<ZSTD_Sequence> sequences;
  ReusableFrame last;
};

ColumnFrameEncoder::ColumnFrameEncoder() : state_(std::make_unique<State>()) {
  state_->context = makeFrameContext();
  if (state_->context &&
      (ZSTD_isError(ZSTD_CCtx_setParameter(state_->context, ZSTD_c_blockDelimiters, ZSTD_sf_noBlockDelimiters)) ||
       ZSTD_isError(ZSTD_CCtx_setParameter(state_->context, ZSTD_c_checksumFlag, 0)))) {
    ZSTD_freeCCtx(state_->context);
    state_->context = nullptr;
  }
}

ColumnFrameEncoder::~ColumnFrameEncoder() {
  if (state_->context) ZSTD_freeCCtx(state_->context);
}

bool ColumnFrameEncoder::ready() const { return state_->context != nullptr; }

std::size_t ColumnFrameEncoder::encode(std::string_view plain, bool atLineStart, char* room, std::size_t capacity) {
  lastFromLines_ = false;
  lastReused_ = false;
  State& s = *state_;
  ZSTD_CCtx* context = s.context;
  if (!context) return 0;
  if (atLineStart && plain.size() > kLine) {
    if (s.last.decodesTo(plain)) {
      const std::size_t made = s.last.writeWith(plain.data(), room, capacity);
      if (made > 0) {
        lastFromLines_ = lastReused_ = true;
        return made;
      }
    }
    if (s.sequences.size() < plain.size() / kLine + 1) s.sequences.resize(plain.size() / kLine + 1);
    const std::size_t count = lineSequences(plain, s.sequences.data());
    const std::size_t made = lineFrame(context, plain, s.sequences.data(), count, room, capacity);
    if (made > 0) {
      s.last.keep(plain, s.sequences.data(), count, room, made);
      lastFromLines_ = true;
      return made;
    }
    // A refusal leaves the context mid-frame, perhaps with its prefix:
    // start it afresh.
    ZSTD_CCtx_reset(context, ZSTD_reset_session_only);
    ZSTD_CCtx_refPrefix(context, nullptr, 0);
  }
  return encodeFrameInto(context, plain, room, capacity);
}

std::size_t ColumnFrameEncoder::encodeWithin(std::string_view plain, bool atLineStart, std::size_t limit, char* room,
                                             std::size_t capacity, std::size_t& taken) {
  taken = plain.size();
  while (taken > 0) {
    const std::size_t made = encode(plain.substr(0, taken), atLineStart, room, capacity);
    if (made == 0) return 0;
    if (made <= limit) return made;
    const std::size_t half = taken / 2;
    taken = atLineStart && half >= kLine ? half - half % kLine : half;
  }
  return 0;
}

}  // namespace mg::server
