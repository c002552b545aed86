#define ZSTD_STATIC_LINKING_ONLY
#include "server/http/ColumnFrames.h"

#include <zstd.h>

#include <cstdint>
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

// The sequences of `plain`, which starts at a line: a match one line back
// for every run of bytes equal to the line before (at least kMinMatch long),
// literals for everything else. At most one sequence a line, and one more.
std::size_t lineSequences(std::string_view plain, ZSTD_Sequence* out) {
  const char* p = plain.data();
  const std::size_t n = plain.size();
  std::size_t count = 0;
  std::size_t literalsFrom = 0;  // the first byte no sequence covers yet
  std::size_t runFrom = kLine;   // the first byte of the current equal run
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

}  // namespace

struct ColumnFrameEncoder::State {
  ZSTD_CCtx* context = nullptr;
  std::vector<ZSTD_Sequence> sequences;
};

ColumnFrameEncoder::ColumnFrameEncoder() : state_(std::make_unique<State>()) {
  state_->context = makeFrameContext();
  if (state_->context &&
      ZSTD_isError(ZSTD_CCtx_setParameter(state_->context, ZSTD_c_blockDelimiters, ZSTD_sf_noBlockDelimiters))) {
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
  ZSTD_CCtx* context = state_->context;
  if (!context) return 0;
  if (atLineStart && plain.size() > kLine) {
    auto& sequences = state_->sequences;
    if (sequences.size() < plain.size() / kLine + 1) sequences.resize(plain.size() / kLine + 1);
    const std::size_t count = lineSequences(plain, sequences.data());
    const std::size_t made =
        ZSTD_compressSequences(context, room, capacity, sequences.data(), count, plain.data(), plain.size());
    if (!ZSTD_isError(made)) {
      lastFromLines_ = true;
      return made;
    }
    // A refusal leaves the context mid-frame: start it afresh.
    ZSTD_CCtx_reset(context, ZSTD_reset_session_only);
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
