#include "app/scrutiny/HitTally.h"

#include "app/scrutiny/ColumnLines.h"
#include "app/scrutiny/ScrutinyTexts.h"

namespace mg::app {

ColumnScorer::ColumnScorer(const ScrutinyResults& results) {
  for (int row = 1; row <= kScoredRows; ++row) {
    const std::string& slot = results.row(row);
    auto& expected = expected_[static_cast<std::size_t>(row - 1)];
    if (slot == kNoResult)
      expected = kAnySign;
    else if (slot.size() == 1)
      expected = static_cast<unsigned char>(slot[0]);
    else
      expected = kNoSign;
  }
}

int ColumnScorer::hits(std::string_view line) const {
  int hits = 0;
  if (line.size() >= expected_.size()) {
    // Every column of a real file: no bounds to test, and no branch on signs
    // that are as good as random.
    for (std::size_t at = 0; at < expected_.size(); ++at) {
      const int expected = expected_[at];
      hits += static_cast<int>(expected == kAnySign) |
              static_cast<int>(expected == static_cast<unsigned char>(line[at]));
    }
    return hits;
  }
  for (std::size_t at = 0; at < expected_.size(); ++at) {
    const int expected = expected_[at];
    if (expected == kAnySign || (at < line.size() && expected == static_cast<unsigned char>(line[at]))) ++hits;
  }
  return hits;
}

int columnHits(std::string_view line, const ScrutinyResults& results) { return ColumnScorer(results).hits(line); }

void HitTally::clear() {
  for (auto& lines : byHits_) {
    lines.bytes.clear();
    lines.ends.clear();
  }
}

void HitTally::add(std::string_view line, const ScrutinyResults& results) {
  addWithHits(line, columnHits(line, results));
}

void HitTally::addWithHits(std::string_view line, int hits) {
  if (hits < 0 || hits > kMaxHits) return;
  auto& lines = byHits_[static_cast<std::size_t>(hits)];
  lines.bytes.append(line);
  lines.ends.push_back(lines.bytes.size());
}

std::size_t HitTally::count(int hits) const {
  if (hits < 0 || hits > kMaxHits) return 0;
  return byHits_[static_cast<std::size_t>(hits)].ends.size();
}

std::size_t HitTally::total() const {
  std::size_t sum = 0;
  for (const auto& lines : byHits_) sum += lines.ends.size();
  return sum;
}

std::vector<std::string> HitTally::lines(int hits) const {
  std::vector<std::string> result;
  if (hits < 0 || hits > kMaxHits) return result;
  const auto& lines = byHits_[static_cast<std::size_t>(hits)];
  result.reserve(lines.ends.size());
  std::size_t begin = 0;
  for (const std::size_t end : lines.ends) {
    result.emplace_back(lines.bytes, begin, end - begin);
    begin = end;
  }
  return result;
}

HitTally scoreColumns(std::istream& file, const ScrutinyResults& results) {
  HitTally tally;
  const ColumnScorer scorer(results);
  ColumnLines reader(file);
  std::string_view line;
  while (reader.next(line)) tally.add(line, scorer);
  return tally;
}

std::string summaryRowText(std::size_t columns, int hits) {
  return std::to_string(columns) + std::string(kHitsJoiner) + std::to_string(hits);
}

}  // namespace mg::app
