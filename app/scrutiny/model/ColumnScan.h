#pragma once
// One pass over the bytes of a column file, in large blocks, handing every
// line to a visitor with its hits. The lines are those of ColumnLines: lines
// separated by line feeds, a carriage return kept in its line, a final line
// feed ending the last line rather than starting an empty one, and of a
// line longer than kKeptLineBytes only its first kKeptLineBytes bytes.
//
// Usual lines, 16 characters and a line feed, are scored in place in runs
// (ColumnScorer::usualRun), and one at a time with one wide compare where a
// run's group does not fit; any other line is found with memchr and scored
// by the same rule. The bytes are read where they lie (a mapped window of
// the file), nothing is copied but a line that runs over the end of a span.
//
// A visitor takes each line as a ScannedLine; one that can also take
// UsualLines is given the runs whole, without a call a line; one that only
// counts (CountsRuns) has the runs counted into its tables.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/scrutiny/model/ColumnLines.h"
#include "app/scrutiny/model/ColumnScorer.h"

namespace mg::app {

// The file's bytes piece by piece: each call gives the next span (valid until
// the following call), an empty one at the end (or on a read error).
using BlockReader = std::function<std::string_view()>;

inline constexpr std::size_t kScanBlockBytes = 4u << 20;
// A usual column line: 16 characters and its line feed.
inline constexpr std::size_t kUsualLineChars = wire::kColumnChars;

// What the visitor is told with each line.
struct ScannedLine {
  std::string_view bytes;  // without its line feed
  int hits = 0;
  bool usual = false;  // exactly 16 characters
};

// A run of usual lines: line i is the 16 bytes at first + i * 17, its hits
// hits[i].
struct UsualLines {
  const char* first = nullptr;
  const std::uint8_t* hits = nullptr;
  std::size_t count = 0;
};

// The lines of one run handed over at a time.
inline constexpr std::size_t kRunBatchLines = 32 * kRunLines;

// A visitor that wants of the runs only their counts by hits.
template <class Visit>
concept CountsRuns = requires(Visit& visit) {
  { visit.runTables() } -> std::same_as<RunTables&>;
};

// Lines are scored where they lie in each span; only a line that runs from
// one span into the next is put together in a small buffer of its own.
template <class Visit>
void scanColumns(const BlockReader& read, const ColumnScorer& scorer, Visit&& visit) {
  // The head of a line that a span cut: at most kKeptLineBytes, and room
  // for the wide compare to read past its end.
  std::string carry;
  carry.reserve(kKeptLineBytes + kScoreReadBytes);
  bool carrying = false;  // a line is open in `carry`
  auto keep = [&carry](const char* from, std::size_t n) {
    if (carry.size() < kKeptLineBytes) carry.append(from, std::min(n, kKeptLineBytes - carry.size()));
  };
  auto visitCarried = [&](std::size_t length) {
    const std::string_view line(carry);
    visit(ScannedLine{line, scorer.hits(line), length == kUsualLineChars});
    carry.clear();
    carrying = false;
  };
  std::size_t carriedLength = 0;  // the whole length of the carried line
  std::uint8_t runHits[kRunBatchLines];
  for (;;) {
    const std::string_view span = read();
    if (span.empty()) {
      // The last line, without a final line feed.
      if (carrying) visitCarried(carriedLength);
      return;
    }
    const char* p = span.data();
    const char* end = p + span.size();
    if (carrying) {
      const auto* feed = static_cast<const char*>(std::memchr(p, wire::kLineEnd, span.size()));
      const std::size_t n = feed ? static_cast<std::size_t>(feed - p) : span.size();
      keep(p, n);
      carriedLength += n;
      if (!feed) continue;
      visitCarried(carriedLength);
      p = feed + 1;
    }
    // The usual lines, as long as a whole one is in the span.
    while (p < end) {
      const auto left = static_cast<std::size_t>(end - p);
      if constexpr (CountsRuns<std::remove_reference_t<Visit>>) {
        const std::size_t run = scorer.countUsualRun(p, left, visit.runTables(), left / kRunLines * kRunLines);
        if (run > 0) {
          p += run * kUsualLineBytes;
          continue;
        }
      } else if (const std::size_t run = scorer.usualRun(p, left, runHits, kRunBatchLines); run > 0) {
        if constexpr (std::is_invocable_v<Visit&, const UsualLines&>) {
          visit(UsualLines{p, runHits, run});
        } else {
          for (std::size_t i = 0; i < run; ++i)
            visit(ScannedLine{std::string_view(p + i * kUsualLineBytes, kUsualLineChars), runHits[i], true});
        }
        p += run * kUsualLineBytes;
        continue;
      }
      if (end - p > static_cast<std::ptrdiff_t>(kUsualLineChars) && p[kUsualLineChars] == wire::kLineEnd) {
        const int hits = scorer.usualLineHits(p);
        if (hits >= 0) {
          visit(ScannedLine{std::string_view(p, kUsualLineChars), hits, true});
          p += kUsualLineChars + 1;
          continue;
        }
      }
      const auto* feed = static_cast<const char*>(std::memchr(p, wire::kLineEnd, static_cast<std::size_t>(end - p)));
      if (!feed) break;
      const auto length = static_cast<std::size_t>(feed - p);
      const std::string_view line(p, std::min(length, kKeptLineBytes));
      visit(ScannedLine{line, scorer.hits(line), length == kUsualLineChars});
      p = feed + 1;
    }
    if (p < end) {
      carry.clear();
      keep(p, static_cast<std::size_t>(end - p));
      carriedLength = static_cast<std::size_t>(end - p);
      carrying = true;
    }
  }
}

// A reader of bytes in memory, in spans of `spanBytes`.
BlockReader memoryReader(std::string_view bytes, std::size_t spanBytes = kScanBlockBytes);

}  // namespace mg::app
