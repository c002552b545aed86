/*
 * Lays the results out once as byte tables and picks the routines for runs of usual lines, so that
 * scoring a line is a compare, a mask and a sum. Single lines go by length to the wide compare or
 * the byte loop, and both start from the count of "*" rows.
 */
#include "app/scrutiny/model/ColumnScorer.h"

#include "app/scrutiny/model/UsualRuns.h"

namespace mg::app {

ColumnScorer::ColumnScorer(const ScrutinyResults& results, ScorerPath path) {
  for (int row = 1; row <= kScoredRows; ++row) {
    const std::string& slot = results.row(row);
    const auto at = static_cast<std::size_t>(row - 1);
    if (slot == kNoResult) {
      // With two "*" rows, a line matching 9 others has 11 hits.
      ++tables_.anyRows;
    } else if (slot.size() == 1) {
      tables_.expected[at] = static_cast<unsigned char>(slot[0]);
      tables_.care[at] = 1;
      tables_.careBits |= std::uint32_t{1} << at;
    }
  }
#if defined(MG_HAVE_X86_RUNS)
  // Static, so the CPU is asked once, not for each scorer.
  static const bool hasAvx2 = cpuHasAvx2();
  wide_ = path == ScorerPath::Best && hasAvx2;
  run_ = wide_ ? usualRunAvx2 : path == ScorerPath::Bytes ? usualRunPlain : usualRunSse2;
  count_ = wide_ ? countUsualRunAvx2 : path == ScorerPath::Bytes ? countUsualRunPlain : countUsualRunSse2;
#elif defined(MG_HAVE_WASM_RUNS)
  run_ = path == ScorerPath::Bytes ? usualRunPlain : path == ScorerPath::Narrow ? usualRunSse2 : usualRunWasm;
  count_ = path == ScorerPath::Bytes   ? countUsualRunPlain
           : path == ScorerPath::Narrow ? countUsualRunSse2
                                        : countUsualRunWasm;
#elif defined(MG_HAVE_SSE2_RUNS)
  run_ = path == ScorerPath::Bytes ? usualRunPlain : usualRunSse2;
  count_ = path == ScorerPath::Bytes ? countUsualRunPlain : countUsualRunSse2;
#else
  (void)path;
  run_ = usualRunPlain;
  count_ = countUsualRunPlain;
#endif
}

int ColumnScorer::shortHits(std::string_view line) const {
  const std::string_view signs = wire::readColumnLine(line).signs;
  return byteHits(signs.data(), signs.size());
}

int ColumnScorer::hits(std::string_view line) const {
  if (line.size() >= kScoreReadBytes) return wideHits(line.data());
  if (line.size() < static_cast<std::size_t>(kScoredRows)) return shortHits(line);
  // Only 14 or 15 bytes get here. The copy keeps the 16-byte compare from reading past the line,
  // and the zero padding cannot score because care is 0 beyond row 14.
  char padded[kScoreReadBytes] = {};
  std::memcpy(padded, line.data(), line.size());
  return wideHits(padded);
}

int columnHits(std::string_view line, const ScrutinyResults& results) { return ColumnScorer(results).hits(line); }

}  // namespace mg::app
