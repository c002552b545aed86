#include "app/scrutiny/model/HitTally.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>

#include "platform/ThreadPlacement.h"

namespace mg::app {

namespace {

struct PartScore {
  HitCounts counts{};
  bool usual = true;
  std::vector<std::uint8_t> lineHits;
  std::uint64_t especial = 0;  // with ScoreOptions::pleno
};

// Counts lines by hits, and keeps each line's hits. A run's lines are
// counted in pairs, as the scorer counts them (see RunTables). With a pleno,
// the lines of 14 hits that have it are counted too.
class LineHitsKeeper {
 public:
  LineHitsKeeper(PartScore& out, const std::optional<Pleno>& pleno) : out_(out), pleno_(pleno) {}
  ~LineHitsKeeper() { tables_.addTo(out_.counts); }
  LineHitsKeeper(const LineHitsKeeper&) = delete;
  LineHitsKeeper& operator=(const LineHitsKeeper&) = delete;

  void operator()(const ScannedLine& line) {
    ++out_.counts[static_cast<std::size_t>(line.hits)];
    out_.usual &= line.usual;
    out_.lineHits.push_back(static_cast<std::uint8_t>(line.hits));
    if (pleno_ && line.hits == kMaxHits && plenoOfLine(line.bytes) == *pleno_) ++out_.especial;
  }
  void operator()(const UsualLines& run) {
    static_assert(kRunLines % 2 == 0, "a run holds whole pairs");
    for (std::size_t i = 0; i < run.count; i += 2) ++tables_.pairs[(i / 2) % 2][run.hits[i] * 16u + run.hits[i + 1]];
    out_.lineHits.insert(out_.lineHits.end(), run.hits, run.hits + run.count);
    if (!pleno_) return;
    for (const std::uint8_t* at = run.hits; (at = static_cast<const std::uint8_t*>(std::memchr(
                                                 at, kMaxHits, static_cast<std::size_t>(run.hits + run.count - at))));
         ++at) {
      const char* line = run.first + static_cast<std::size_t>(at - run.hits) * kUsualLineBytes;
      if (plenoOfLine(std::string_view(line, kUsualLineChars)) == *pleno_) ++out_.especial;
    }
  }

 private:
  PartScore& out_;
  const std::optional<Pleno>& pleno_;
  RunTables tables_{};
};

// Counts lines by hits only; the scorer counts the runs into its tables.
class LineCounter {
 public:
  explicit LineCounter(PartScore& out) : out_(out) {}
  ~LineCounter() { tables_.addTo(out_.counts); }
  LineCounter(const LineCounter&) = delete;
  LineCounter& operator=(const LineCounter&) = delete;

  void operator()(const ScannedLine& line) {
    ++out_.counts[static_cast<std::size_t>(line.hits)];
    out_.usual &= line.usual;
  }
  RunTables& runTables() { return tables_; }

 private:
  PartScore& out_;
  RunTables tables_{};
};

void scorePart(const ColumnFile& file, std::uint64_t from, std::uint64_t to, const ColumnScorer& scorer,
               const ScoreOptions& options, PartScore& out) {
  const BlockReader read = file.reader(from, to, options.blockBytes);
  if (options.keepLineHits) {
    // Room for the part's usual lines after those already there; grown by
    // doubling when it is short, so parts in a row never copy each time.
    const std::size_t wanted = out.lineHits.size() + static_cast<std::size_t>((to - from) / kUsualLineBytes) + 1;
    if (to > from && wanted > out.lineHits.capacity())
      out.lineHits.reserve(std::max(wanted, out.lineHits.empty() ? 0 : 2 * out.lineHits.capacity()));
    LineHitsKeeper keeper(out, options.pleno);
    scanColumns(read, scorer, keeper);
  } else {
    LineCounter counter(out);
    scanColumns(read, scorer, counter);
  }
}

}  // namespace

std::uint64_t HitTally::count(int hits) const {
  if (hits < 0 || hits > kMaxHits) return 0;
  return counts_[static_cast<std::size_t>(hits)];
}

std::uint64_t HitTally::total() const {
  std::uint64_t sum = 0;
  for (const auto n : counts_) sum += n;
  return sum;
}

std::optional<std::uint64_t> HitTally::especialWith(const Pleno& pleno) const {
  if (especialPleno_ != pleno) return std::nullopt;
  return especial_;
}

std::shared_ptr<const ColumnList> HitTally::linesWithHits(int hits) const {
  if (!file_ || hits < 0 || hits > kMaxHits || lineHits_.size() != total())
    return ColumnList::ofLines({});
  const auto wanted = static_cast<std::uint8_t>(hits);
  const std::uint64_t listed = count(hits);
  if (usual_ && total() <= std::numeric_limits<std::uint32_t>::max()) {
    if (listed == total()) return ColumnList::everyUsualLine(file_, listed);
    std::vector<std::uint32_t> numbers;
    numbers.reserve(static_cast<std::size_t>(listed));
    for (std::size_t n = 0; n < lineHits_.size(); ++n)
      if (lineHits_[n] == wanted) numbers.push_back(static_cast<std::uint32_t>(n));
    return ColumnList::usualLines(file_, std::move(numbers));
  }
  // Lines of any length: a second pass finds where each listed line starts.
  std::vector<std::uint64_t> offsets;
  offsets.reserve(static_cast<std::size_t>(listed));
  std::size_t n = 0;
  file_->forEachLine(0, [&](std::uint64_t start, std::uint64_t length) {
    if (n < lineHits_.size() && lineHits_[n] == wanted)
      offsets.push_back(start | (length > kDetailShortLine ? 0 : ColumnList::kShortFlag));
    ++n;
    return true;
  });
  return ColumnList::atOffsets(file_, std::move(offsets));
}

HitTally scoreColumnFile(std::shared_ptr<const ColumnFile> file, const ScrutinyResults& results, ScoreOptions options) {
  HitTally tally;
  if (!file) return tally;
  const ColumnScorer scorer(results, options.path);
  const std::uint64_t size = file->size();
  // A second thread only helps where there is a second CPU to run it.
  const int helperCpu = options.threads > 1 && size >= options.splitAtBytes ? platform::otherAllowedCpu() : -1;
  const std::uint64_t middle = helperCpu >= 0 && size > 0 ? file->nextLineStart(size / 2) : size;
  PartScore first, second;
  if (middle < size) {
    std::thread helper([&] { scorePart(*file, middle, size, scorer, options, second); });
    // At once on its own CPU: a scrutiny lasts a few scheduler ticks.
    platform::placeThreadOn(helper, helperCpu);
    scorePart(*file, 0, middle, scorer, options, first);
    helper.join();
  } else {
    scorePart(*file, 0, size, scorer, options, first);
  }
  for (std::size_t k = 0; k < tally.counts_.size(); ++k) tally.counts_[k] = first.counts[k] + second.counts[k];
  tally.usual_ = first.usual && second.usual;
  tally.lineHits_ = std::move(first.lineHits);
  tally.lineHits_.insert(tally.lineHits_.end(), second.lineHits.begin(), second.lineHits.end());
  if (options.keepLineHits) {
    tally.file_ = std::move(file);
    tally.especialPleno_ = options.pleno;
    tally.especial_ = first.especial + second.especial;
  }
  return tally;
}

SlicedScore::SlicedScore(std::shared_ptr<const ColumnFile> file, const ScrutinyResults& results, ScoreOptions options)
    : file_(std::move(file)), scorer_(results), options_(options), size_(file_ ? file_->size() : 0) {
  // Room for a byte a usual line at once: grown slice by slice, the hits
  // would be copied each time they double, the old copy held meanwhile.
  if (options_.keepLineHits) tally_.lineHits_.reserve(static_cast<std::size_t>(size_ / kUsualLineBytes + 1));
}

bool SlicedScore::step(std::uint64_t bytes) {
  if (done()) return true;
  bytes = std::max<std::uint64_t>(bytes, 1);
  // The slice and the bytes after it where its last line ends.
  if (!file_->ready(next_, bytes + kLineEndSearchBytes)) return false;
  // The slice ends where the line after its last byte starts, so every line
  // is scored once, by the slice it starts in.
  const std::uint64_t end = next_ + bytes >= size_ ? size_ : file_->nextLineStart(next_ + bytes);
  // The slice's hits go straight after the others', in the room made for
  // them all: nothing is allocated or copied a slice.
  PartScore part;
  part.lineHits = std::move(tally_.lineHits_);
  scorePart(*file_, next_, end, scorer_, options_, part);
  for (std::size_t k = 0; k < tally_.counts_.size(); ++k) tally_.counts_[k] += part.counts[k];
  tally_.usual_ = tally_.usual_ && part.usual;
  tally_.lineHits_ = std::move(part.lineHits);
  tally_.especial_ += part.especial;
  next_ = std::max(end, next_ + 1);
  return true;
}

HitTally SlicedScore::take() {
  if (!done()) return HitTally();
  if (options_.keepLineHits) {
    tally_.file_ = file_;
    tally_.especialPleno_ = options_.pleno;
  }
  return std::move(tally_);
}

void visitLinesWithHits(const ColumnFile& file, const ScrutinyResults& results, int hits,
                        const std::function<void(std::string_view line)>& visit, std::size_t blockBytes,
                        ScorerPath path) {
  const ColumnScorer scorer(results, path);
  scanColumns(file.reader(0, file.size(), blockBytes), scorer, [&](const ScannedLine& line) {
    if (line.hits == hits) visit(line.bytes);
  });
}

std::string summaryRowText(std::uint64_t columns, int hits) {
  return std::to_string(columns) + std::string(kHitsJoiner) + std::to_string(hits);
}

}  // namespace mg::app
