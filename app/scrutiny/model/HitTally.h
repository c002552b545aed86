#pragma once
// The tally of a scrutiny: for every number of hits from 0 to 14, how many
// columns reached it; and, to list them, the hits of each line, one byte a
// line, with the file they came from. No line is copied: the lines of one
// count are found again in the file when they are asked for.
//
// The public face for screens and tools:
//   scoreColumnFile(file, results)  the counts (and the hits of each line)
//   tally.count(k), tally.total()   the columns with k hits, all columns
//   tally.linesWithHits(k)          the lines with k hits, for the detail
//   visitLinesWithHits(file, results, k, visit)
//                                   each line with k hits in file order, its
//                                   bytes as read (characters 15 and 16 are
//                                   the goals of match 15), one pass
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/PrizeNames.h"
#include "app/scrutiny/model/ColumnFile.h"
#include "app/scrutiny/model/ColumnList.h"
#include "app/scrutiny/model/ColumnScorer.h"

namespace mg::app {

using HitCounts = std::array<std::uint64_t, kMaxHits + 1>;

struct ScoreOptions {
  bool keepLineHits = true;  // one byte a line, for listing the lines later
  int threads = 2;           // used for a large file; the result is the same
  // A file at least this large is split between the two threads; below it a
  // second thread costs more than it saves.
  std::uint64_t splitAtBytes = 8u << 20;
  std::size_t blockBytes = kScanBlockBytes;
  ScorerPath path = ScorerPath::Best;
  // Where the pleno result is known: the lines of 14 hits whose characters
  // 15 and 16 are that pleno are counted on the way (with the lines' hits
  // kept), so the prizes need not read those lines back.
  std::optional<Pleno> pleno;
};

class HitTally {
 public:
  // Columns with `hits` hits (0 to 14; 0 outside that range).
  std::uint64_t count(int hits) const;
  std::uint64_t total() const;
  const HitCounts& counts() const { return counts_; }
  // Every line has 16 characters and a line feed (the last may lack it).
  bool usualLinesOnly() const { return usual_; }

  // The lines with `hits` hits in file order; empty without a file or when
  // the lines' hits were not kept.
  std::shared_ptr<const ColumnList> linesWithHits(int hits) const;
  // The hits of each line in file order, one byte a line; empty when they
  // were not kept.
  const std::vector<std::uint8_t>& lineHits() const { return lineHits_; }
  // The lines of 14 hits whose characters 15 and 16 are `pleno`, where the
  // scoring counted them for that pleno; nothing otherwise.
  std::optional<std::uint64_t> especialWith(const Pleno& pleno) const;

  void clear() { *this = HitTally(); }

 private:
  friend HitTally scoreColumnFile(std::shared_ptr<const ColumnFile>, const ScrutinyResults&, ScoreOptions);
  friend class SlicedScore;
  HitCounts counts_{};
  bool usual_ = true;
  std::vector<std::uint8_t> lineHits_;
  std::shared_ptr<const ColumnFile> file_;
  std::optional<Pleno> especialPleno_;
  std::uint64_t especial_ = 0;
};

HitTally scoreColumnFile(std::shared_ptr<const ColumnFile> file, const ScrutinyResults& results,
                         ScoreOptions options = {});

// The same scoring on one thread, a slice at a time: each step() scores the
// lines that start in the next `bytes` of the file, and once done() the
// tally is what scoreColumnFile gives.
class SlicedScore {
 public:
  SlicedScore(std::shared_ptr<const ColumnFile> file, const ScrutinyResults& results, ScoreOptions options = {});
  bool done() const { return next_ >= size_; }
  // Scores the next slice; false, scoring nothing, while its bytes are still
  // on their way (a file the browser holds: ColumnFile::ready), so the
  // caller tries again on a later turn.
  bool step(std::uint64_t bytes);
  // From 0 to 1: the share of the file scored.
  double progress() const { return size_ == 0 ? 1.0 : static_cast<double>(next_) / static_cast<double>(size_); }
  // The tally, once done (an empty one before).
  HitTally take();

 private:
  std::shared_ptr<const ColumnFile> file_;
  ColumnScorer scorer_;
  ScoreOptions options_;
  std::uint64_t size_ = 0, next_ = 0;
  HitTally tally_;
};

// One pass that calls visit(line) for each line with `hits` hits, in file
// order; the line is valid during the call.
void visitLinesWithHits(const ColumnFile& file, const ScrutinyResults& results, int hits,
                        const std::function<void(std::string_view line)>& visit,
                        std::size_t blockBytes = kScanBlockBytes, ScorerPath path = ScorerPath::Best);

// A row of the summary: the number of columns, " aciertos de ", the hits.
inline constexpr std::string_view kHitsJoiner = " aciertos de ";
std::string summaryRowText(std::uint64_t columns, int hits);

}  // namespace mg::app
