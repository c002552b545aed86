/*
 * Scores lines of 16 characters and a line feed in whole groups of kRunLines, in plain code and
 * with the vector instructions the build has. Each kernel first checks the line feeds of a group,
 * then compares the signs with the expected ones and hands each line's hits to a sink, which
 * stores them or counts them in pairs. It stops at the first group that is unusual, does not fit
 * in the bytes left or would pass maxLines, and returns the lines scored so far.
 */
#include "app/scrutiny/model/UsualRuns.h"

#include <cstring>

#if defined(MG_HAVE_X86_RUNS)
#include <immintrin.h>
#elif defined(MG_HAVE_SSE2_RUNS)
#include <emmintrin.h>
#endif
#if defined(MG_HAVE_WASM_RUNS)
#include <wasm_simd128.h>
#endif

namespace mg::app {

namespace {

// Bit j of the group's line-feed mask, for byte j of kRunBytes usual lines:
// set where a line feed belongs (the 17th byte of each line), clear
// everywhere else. Word w holds bytes 32w to 32w + 31.
constexpr std::size_t kFeedWords = (kRunBytes + 31) / 32;
// With 17-byte lines the feeds fall on bytes 16, 33, 50 and so on: bit 16 of word 0, then bits 1
// and 18 of word 1. A kernel's mask XORed with these words is 0 only when no feed is missing and
// none is extra.
constexpr std::array<std::uint32_t, kFeedWords> feedPattern() {
  std::array<std::uint32_t, kFeedWords> words{};
  for (std::size_t j = 0; j < kRunBytes; ++j)
    if (j % kUsualLineBytes == kUsualLineBytes - 1) words[j / 32] |= std::uint32_t{1} << (j % 32);
  return words;
}
constexpr auto kFeeds = feedPattern();
static_assert(kRunBytes % 32 == 16, "the last 16 bytes of a group are checked with a 16-byte compare");


// Where a kernel puts the hits of line `line` of the run: in a byte a line,
// or counted in the four tables in turn.
struct HitsInto {
  std::uint8_t* hits;
  void operator()(std::size_t line, unsigned n) const { hits[line] = static_cast<std::uint8_t>(n); }
};
// Runs start at an even line: each group holds whole pairs.
static_assert(kRunLines % 2 == 0);
struct CountsInto {
  RunTables& tables;
  unsigned first = 0;  // the hits of the first line of the pair
  void operator()(std::size_t line, unsigned n) {
    if (line % 2 == 0)
      first = n;
    else
      ++tables.pairs[(line / 2) % 2][first * 16 + n];
  }
};

template <class Sink>
std::size_t plainRun(const ScorerTables& t, const char* bytes, std::size_t size, std::size_t maxLines, Sink&& sink) {
  std::size_t lines = 0;
  // `lines` grows only by groups that fitted, so the subtraction cannot wrap below zero. The value
  // returned is a multiple of kRunLines, 0 when the first group fails.
  for (; lines + kRunLines <= maxLines && size - lines * kUsualLineBytes >= kRunBytes; lines += kRunLines) {
    const char* group = bytes + lines * kUsualLineBytes;
    bool usual = true;
    for (std::size_t k = 0; k < kRunLines; ++k) {
      const char* line = group + k * kUsualLineBytes;
      // Both tests are needed: a short line followed by another can still have a feed at the 17th
      // byte, and only the search finds the early one.
      usual &= line[wire::kColumnChars] == wire::kLineEnd && !std::memchr(line, wire::kLineEnd, wire::kColumnChars);
    }
    // Leaving before the sink is called keeps a rejected group wholly out of the hits and the
    // tables.
    if (!usual) break;
    for (std::size_t k = 0; k < kRunLines; ++k) {
      const char* line = group + k * kUsualLineBytes;
      // Each line starts with anyRows whatever its signs are; a row then adds its care bit only on
      // a match.
      int n = t.anyRows;
      for (std::size_t at = 0; at < wire::kLineSigns; ++at)
        n += t.care[at] & static_cast<int>(static_cast<unsigned char>(line[at]) == t.expected[at]);
      sink(lines + k, static_cast<unsigned>(n));
    }
  }
  return lines;
}

}  // namespace

std::size_t usualRunPlain(const ScorerTables& t, const char* bytes, std::size_t size, std::uint8_t* hits,
                          std::size_t maxLines) {
  return plainRun(t, bytes, size, maxLines, HitsInto{hits});
}
std::size_t countUsualRunPlain(const ScorerTables& t, const char* bytes, std::size_t size, RunTables& tables,
                               std::size_t maxLines) {
  return plainRun(t, bytes, size, maxLines, CountsInto{tables, 0});
}

#if defined(MG_HAVE_SSE2_RUNS)

namespace {

template <class Sink>
std::size_t sse2Run(const ScorerTables& t, const char* bytes, std::size_t size, std::size_t maxLines, Sink&& sink) {
  const __m128i feed = _mm_set1_epi8(wire::kLineEnd);
  // These aligned loads need `expected` and `care` on 16-byte boundaries. The text is read
  // unaligned, as its lines start every 17 bytes.
  const __m128i expected = _mm_load_si128(reinterpret_cast<const __m128i*>(t.expected.data()));
  const __m128i care = _mm_load_si128(reinterpret_cast<const __m128i*>(t.care.data()));
  std::size_t lines = 0;
  for (; lines + kRunLines <= maxLines && size - lines * kUsualLineBytes >= kRunBytes; lines += kRunLines) {
    const char* group = bytes + lines * kUsualLineBytes;
    std::uint32_t wrong = 0;
    for (std::size_t w = 0; w < kFeedWords; ++w) {
      const auto* at = reinterpret_cast<const __m128i*>(group + 32 * w);
      std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(at), feed)));
      // In a group of 16 lines, 272 bytes, the ninth word has only 16 bytes left: the second load
      // would read past the group, so the upper half stays 0, as in kFeeds.
      if (32 * w + 16 < kRunBytes)
        mask |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(at + 1), feed))) << 16;
      wrong |= mask ^ kFeeds[w];
    }
    if (wrong) break;
    for (std::size_t k = 0; k < kRunLines; ++k) {
      const __m128i line = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group + k * kUsualLineBytes));
      // A match gives 0xFF, which the AND cuts down to the row's care byte. Those bytes must be 0
      // or 1 for their sum to be a number of hits.
      const __m128i counted = _mm_and_si128(_mm_cmpeq_epi8(line, expected), care);
      // Differences from zero are summed for each 8-byte half apart: 8 matches in the low half and
      // 3 in the high one leave 8 in word 0 and 3 in word 4.
      const __m128i sums = _mm_sad_epu8(counted, _mm_setzero_si128());
      sink(lines + k, static_cast<unsigned>(t.anyRows + _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4)));
    }
  }
  return lines;
}

}  // namespace

std::size_t usualRunSse2(const ScorerTables& t, const char* bytes, std::size_t size, std::uint8_t* hits,
                         std::size_t maxLines) {
  return sse2Run(t, bytes, size, maxLines, HitsInto{hits});
}
std::size_t countUsualRunSse2(const ScorerTables& t, const char* bytes, std::size_t size, RunTables& tables,
                              std::size_t maxLines) {
  return sse2Run(t, bytes, size, maxLines, CountsInto{tables, 0});
}

#endif
#if defined(MG_HAVE_WASM_RUNS)

namespace {

template <class Sink>
std::size_t wasmRun(const ScorerTables& t, const char* bytes, std::size_t size, std::size_t maxLines, Sink&& sink) {
  const v128_t feed = wasm_i8x16_splat(wire::kLineEnd);
  const v128_t expected = wasm_v128_load(t.expected.data());
  const std::uint32_t care = t.careBits;
  const auto any = static_cast<unsigned>(t.anyRows);
  std::size_t lines = 0;
  for (; lines + kRunLines <= maxLines && size - lines * kUsualLineBytes >= kRunBytes; lines += kRunLines) {
    const char* group = bytes + lines * kUsualLineBytes;
    std::uint32_t wrong = 0;
    for (std::size_t w = 0; w < kFeedWords; ++w) {
      const char* at = group + 32 * w;
      std::uint32_t mask = wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(at), feed));
      if (32 * w + 16 < kRunBytes) mask |= wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(at + 16), feed)) << 16;
      wrong |= mask ^ kFeeds[w];
    }
    if (wrong) break;
    for (std::size_t k = 0; k < kRunLines; ++k) {
      const v128_t line = wasm_v128_load(group + k * kUsualLineBytes);
      // Bit i of the mask stands for byte i, so careBits must keep that order; 1011 in binary
      // after the AND means 3 hits on top of anyRows.
      const std::uint32_t equal = wasm_i8x16_bitmask(wasm_i8x16_eq(line, expected)) & care;
      sink(lines + k, any + static_cast<unsigned>(__builtin_popcount(equal)));
    }
  }
  return lines;
}

}  // namespace

std::size_t usualRunWasm(const ScorerTables& t, const char* bytes, std::size_t size, std::uint8_t* hits,
                         std::size_t maxLines) {
  return wasmRun(t, bytes, size, maxLines, HitsInto{hits});
}
std::size_t countUsualRunWasm(const ScorerTables& t, const char* bytes, std::size_t size, RunTables& tables,
                              std::size_t maxLines) {
  return wasmRun(t, bytes, size, maxLines, CountsInto{tables, 0});
}

#endif
#if defined(MG_HAVE_X86_RUNS)

namespace {

// How far ahead of the group being scored its bytes are asked for. A file's
// pages are mapped one by one, and the CPU's own prefetch stops at the end
// of each, so without this every page starts with a wait for memory.
constexpr std::size_t kPrefetchBytes = 2048;

template <class Sink>
__attribute__((target("avx2,popcnt"))) inline std::size_t avx2Run(const ScorerTables& t, const char* bytes,
                                                                   std::size_t size, std::size_t maxLines, Sink&& sink) {
  const __m256i feed = _mm256_set1_epi8(wire::kLineEnd);
  const __m256i expected =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(t.expected.data())));
  // Both lines' rows: the low 16 bits for the first, the high 16 for the second.
  const std::uint32_t care = t.careBits | (t.careBits << 16);
  const auto any = static_cast<unsigned>(t.anyRows);
  std::size_t lines = 0;
  for (; lines + kRunLines <= maxLines && size - lines * kUsualLineBytes >= kRunBytes; lines += kRunLines) {
    const char* group = bytes + lines * kUsualLineBytes;
    // The extra 64 bytes cover a group that starts inside a cache line and so reaches one line
    // further. A prefetch of an unmapped address raises no fault, so it may run past the end of
    // the text.
    for (std::size_t at = 0; at < kRunBytes + 64; at += 64) _mm_prefetch(group + kPrefetchBytes + at, _MM_HINT_T0);
    std::uint32_t wrong = 0;
    for (std::size_t w = 0; w + 1 < kFeedWords; ++w) {
      const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group + 32 * w));
      wrong |= static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, feed))) ^ kFeeds[w];
    }
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group + 32 * (kFeedWords - 1)));
    wrong |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(tail, _mm256_castsi256_si128(feed)))) ^
             kFeeds[kFeedWords - 1];
    if (wrong) break;
    for (std::size_t k = 0; k < kRunLines; k += 2) {
      const char* line = group + k * kUsualLineBytes;
      const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
      const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + kUsualLineBytes));
      // The cast leaves the upper half undefined until the insert puts the second line there. The
      // feeds are in neither half.
      const __m256i two = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
      const std::uint32_t equal =
          static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(two, expected))) & care;
      // The first line has to reach the sink before the second, as CountsInto pairs them by that
      // order.
      sink(lines + k, any + static_cast<unsigned>(_mm_popcnt_u32(equal & 0xFFFF)));
      sink(lines + k + 1, any + static_cast<unsigned>(_mm_popcnt_u32(equal >> 16)));
    }
  }
  return lines;
}

}  // namespace

__attribute__((target("avx2,popcnt"))) std::size_t usualRunAvx2(const ScorerTables& t, const char* bytes,
                                                                 std::size_t size, std::uint8_t* hits,
                                                                 std::size_t maxLines) {
  return avx2Run(t, bytes, size, maxLines, HitsInto{hits});
}
__attribute__((target("avx2,popcnt"))) std::size_t countUsualRunAvx2(const ScorerTables& t, const char* bytes,
                                                                      std::size_t size, RunTables& tables,
                                                                      std::size_t maxLines) {
  return avx2Run(t, bytes, size, maxLines, CountsInto{tables, 0});
}

// Asks for both features because avx2Run is compiled to use both, and a CPU without one of them
// would fault on its instructions.
bool cpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

#endif

}  // namespace mg::app
