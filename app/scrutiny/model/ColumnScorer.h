#pragma once
// The hits of one column line against a jornada's results: the rows i from
// 1 to 14 whose result slot is "*" or equals byte i of the line, byte for
// byte ("x" never matches "X"). A line too short for byte i still gets the
// hit of a "*" slot i; a slot that is not a single byte never hits.
//
// A line of at least 14 bytes is scored with one 16-byte compare: the bytes
// that equal their row's result are masked to the rows that have one and
// summed. Shorter lines take the byte loop. Both give the same count.
//
// Runs of usual lines (16 characters and a line feed) are scored in groups
// of kRunLines: one check of the group's line feeds against the pattern of
// usual lines, then several lines a step (two 16-byte lines in a 32-byte
// register where the CPU has AVX2, chosen at run time; one a step with SSE2
// otherwise, or byte by byte where neither exists).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/scrutiny/model/JornadaResults.h"
#include "common/wire/ColumnLine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mg::app {

inline constexpr int kMaxHits = kScoredRows;
// The wide compare reads this many bytes from the start of a line, so a
// buffer must stay readable this far past the end of its last line.
inline constexpr std::size_t kScoreReadBytes = wire::kColumnChars;
static_assert(kScoredRows == static_cast<int>(wire::kLineSigns));

// A usual line in the file: 16 characters and its line feed.
inline constexpr std::size_t kUsualLineBytes = wire::kColumnChars + 1;
// The usual lines of one group of a run, checked and scored together.
inline constexpr std::size_t kRunLines = 16;
inline constexpr std::size_t kRunBytes = kRunLines * kUsualLineBytes;

// Which instructions score the runs of usual lines. Every path gives the
// same hits; Narrow is there so that the SSE2 path is tested on a machine
// with AVX2.
enum class ScorerPath {
  Best,    // AVX2 where the CPU has it, WebAssembly SIMD in a browser, else Narrow
  Narrow,  // SSE2 (byte by byte without it)
  Bytes,   // byte by byte on any CPU
};

// The results laid out for the compares.
struct ScorerTables {
  // expected[i]: the result byte of row i + 1; care[i]: 1 when that row has
  // a single-byte result, 0 for "*", for a longer slot and for the two goal
  // bytes.
  alignas(16) std::array<unsigned char, 16> expected{};
  alignas(16) std::array<unsigned char, 16> care{};
  std::uint32_t careBits = 0;  // bit i set when care[i] is 1
  int anyRows = 0;             // rows with "*": a hit for every line
};

// Scores the whole groups of usual lines at the start of [bytes, bytes +
// size), at most maxLines lines (a multiple of kRunLines), their hits into
// `hits`; returns the lines scored, stopping before the first group that
// holds another line or does not fit.
using UsualRunScorer = std::size_t (*)(const ScorerTables&, const char* bytes, std::size_t size, std::uint8_t* hits,
                                       std::size_t maxLines);
// Counts of the lines of runs by hits, two lines at a time: lines 2i and
// 2i + 1 with hits a and b count once in pairs[i % 2][a * 16 + b]. One count
// for two lines, and lines in a row, which often have the same hits, do not
// wait on one counter.
struct RunTables {
  std::array<std::array<std::uint64_t, 256>, 2> pairs{};
  // Adds the lines counted to counts[0] to counts[14].
  template <class Counts>
  void addTo(Counts& counts) const {
    constexpr std::size_t kCounts = kMaxHits + 1;  // no line has more hits
    for (const auto& table : pairs)
      for (std::size_t a = 0; a < kCounts; ++a)
        for (std::size_t b = 0; b < kCounts; ++b) {
          const std::uint64_t n = table[a * 16 + b];
          if (n == 0) continue;
          counts[a] += n;
          counts[b] += n;
        }
  }
};
// As UsualRunScorer, the lines counted into `tables` instead.
using UsualRunCounter = std::size_t (*)(const ScorerTables&, const char* bytes, std::size_t size, RunTables& tables,
                                        std::size_t maxLines);

class ColumnScorer {
 public:
  explicit ColumnScorer(const ScrutinyResults& results, ScorerPath path = ScorerPath::Best);

  // Any line, wherever it lies.
  int hits(std::string_view line) const;
  // Hits of a line of at least 14 bytes whose first 16 bytes may be read.
  int wideHits(const char* line) const;
  // The hits of the 16 bytes at `bytes` when none of them is a line feed (a
  // usual line, when byte 17 is one); -1 when one is.
  int usualLineHits(const char* bytes) const;
  int shortHits(std::string_view line) const;
  // See UsualRunScorer.
  std::size_t usualRun(const char* bytes, std::size_t size, std::uint8_t* hits, std::size_t maxLines) const {
    return run_(tables_, bytes, size, hits, maxLines);
  }
  std::size_t countUsualRun(const char* bytes, std::size_t size, RunTables& tables, std::size_t maxLines) const {
    return count_(tables_, bytes, size, tables, maxLines);
  }
  // The runs are scored with AVX2.
  bool wide() const { return wide_; }

 private:
  // The hits of the first `count` bytes (at most 14), one at a time.
  int byteHits(const char* signs, std::size_t count) const;

  ScorerTables tables_;
  UsualRunScorer run_ = nullptr;
  UsualRunCounter count_ = nullptr;
  bool wide_ = false;
};

int columnHits(std::string_view line, const ScrutinyResults& results);

// The per-line scores are here, not in a source file of their own, so that
// the scan's loop has them inlined.

inline int ColumnScorer::byteHits(const char* signs, std::size_t count) const {
  int hits = tables_.anyRows;
  for (std::size_t at = 0; at < count; ++at)
    hits += tables_.care[at] & static_cast<int>(static_cast<unsigned char>(signs[at]) == tables_.expected[at]);
  return hits;
}

#if defined(__SSE2__)
namespace scorer_detail {

// The rows of a line's 16 bytes that equal their result, of the rows counted.
inline int matchedRows(__m128i line, const ScorerTables& t) {
  const __m128i equal = _mm_cmpeq_epi8(line, _mm_load_si128(reinterpret_cast<const __m128i*>(t.expected.data())));
  const __m128i counted = _mm_and_si128(equal, _mm_load_si128(reinterpret_cast<const __m128i*>(t.care.data())));
  const __m128i sums = _mm_sad_epu8(counted, _mm_setzero_si128());
  return _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
}

}  // namespace scorer_detail
#endif

inline int ColumnScorer::wideHits(const char* line) const {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
  return tables_.anyRows + scorer_detail::matchedRows(bytes, tables_);
#else
  return byteHits(line, static_cast<std::size_t>(kScoredRows));
#endif
}

inline int ColumnScorer::usualLineHits(const char* bytes) const {
#if defined(__SSE2__)
  const __m128i line = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(line, _mm_set1_epi8(wire::kLineEnd))) != 0) return -1;
  return tables_.anyRows + scorer_detail::matchedRows(line, tables_);
#else
  if (std::memchr(bytes, wire::kLineEnd, kScoreReadBytes)) return -1;
  return wideHits(bytes);
#endif
}

}  // namespace mg::app
