#include "app/scrutiny/model/EspecialCount.h"

#include <algorithm>
#include <cstring>

#include "app/scrutiny/model/PrizeTally.h"

namespace mg::app {

EspecialCount::EspecialCount(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                             const Pleno& pleno)
    : tally_(tally), file_(file), scorer_(results), pleno_(pleno) {
  listed_ = tally.usualLinesOnly() && !tally.lineHits().empty() && tally.lineHits().size() == tally.total();
  done_ = tally.count(kMaxHits) == 0;
  // Counted already while the file was scored.
  if (const auto counted = tally.especialWith(pleno); counted && !done_) {
    count_ = static_cast<std::size_t>(*counted);
    done_ = true;
  }
}

void EspecialCount::runToEnd() {
  while (!done_) piece(false);
}

void EspecialCount::runWhile(const std::function<bool()>& more) {
  while (!done_ && piece(true) && !done_ && more()) {
  }
}

bool EspecialCount::piece(bool wait) { return listed_ ? listedPiece(wait) : rescanPiece(wait); }

void EspecialCount::countLine(std::string_view line) {
  count_ += plenoRight(line, pleno_) ? 1 : 0;
  // Once every line of 14 hits is met, the rest of the file has none.
  if (++seen_ >= tally_.count(kMaxHits)) done_ = true;
}

bool EspecialCount::listedPiece(bool wait) {
  const std::vector<std::uint8_t>& hits = tally_.lineHits();
  const std::uint64_t end = std::min<std::uint64_t>(hits.size(), next_ + kHitsPiece);
  for (std::size_t lines = 0; next_ < end && lines < kLinesPiece && !done_; ++lines) {
    const auto* found = static_cast<const std::uint8_t*>(
        std::memchr(hits.data() + next_, kMaxHits, static_cast<std::size_t>(end - next_)));
    if (!found) {
      next_ = end;
      break;
    }
    const auto n = static_cast<std::uint64_t>(found - hits.data());
    const std::uint64_t offset = n * kUsualLineBytes;
    next_ = n;
    if (wait && !file_.ready(offset, kUsualLineBytes)) return false;
    // The line as the detail reads it: up to its line feed.
    char bytes[kUsualLineBytes];
    const std::size_t got = file_.readAt(offset, bytes, sizeof bytes);
    const auto* feed = static_cast<const char*>(std::memchr(bytes, wire::kLineEnd, got));
    countLine(std::string_view(bytes, feed ? static_cast<std::size_t>(feed - bytes) : got));
    next_ = n + 1;
  }
  if (next_ >= hits.size()) done_ = true;
  return true;
}

bool EspecialCount::rescanPiece(bool wait) {
  const std::uint64_t size = file_.size();
  // At once, the rest in one pass; in pieces, a piece and the bytes after it
  // where its last line ends.
  const std::uint64_t bytes = wait ? kRescanPiece : size - next_;
  if (wait && !file_.ready(next_, bytes + kLineEndSearchBytes)) return false;
  const std::uint64_t end = next_ + bytes >= size ? size : file_.nextLineStart(next_ + bytes);
  scanColumns(file_.reader(next_, end), scorer_, [&](const ScannedLine& line) {
    if (line.hits == kMaxHits && !done_) countLine(line.bytes);
  });
  next_ = std::max(end, next_ + 1);
  if (next_ >= size) done_ = true;
  return true;
}

}  // namespace mg::app
