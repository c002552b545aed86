// What a scrutiny's prizes claim for certain: nothing before any result,
// only what the finished rows decide while some are open, everything once
// all fourteen are in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/scrutiny/model/DecidedPrizes.h"
#include "platform/ReadOnlyFile.h"
#include "tests/scrutiny/PrizeColumns.h"

namespace mg::app {
namespace {

using namespace mg::app::testing;

// The prize results with the last `open` rows still without a result.
ScrutinyResults withOpenRows(int open) {
  ScrutinyResults results = resultsOf(kPrizeSigns);
  for (int row = kScoredRows - open + 1; row <= kScoredRows; ++row) results.row(row) = "*";
  return results;
}

TEST(DecidedPrizes, NoneSomeAndAllResults) {
  struct Case {
    const char* label;
    int open;
    bool anyResult, provisional;
    std::array<std::size_t, kPrizeCategoryCount> columns;  // Especial, 1ª to 5ª
  };
  // kPrizeColumnFile spoils its columns' first 0, 1, 2, 3, 4 or 6 signs, so
  // with the last rows open its columns are certain of (14 - open - spoilt).
  const Case cases[] = {
      {"all fourteen in", 0, true, false, {2, 4, 1, 2, 1, 1}},
      {"one open: 13 certain at best", 1, true, true, {0, 0, 4, 1, 2, 1}},
      {"three open", 3, true, true, {0, 0, 0, 0, 4, 1}},
      {"five open: nothing can be certain", 5, true, true, {0, 0, 0, 0, 0, 0}},
      {"no result at all", 14, false, false, {0, 0, 0, 0, 0, 0}},
  };
  const auto file = ColumnFile::inMemory(kPrizeColumnFile);
  for (const Case& c : cases) {
    const ScrutinyResults results = withOpenRows(c.open);
    const DecidedPrizes prizes = decidePrizes(scoreColumnFile(file, results), *file, results, Pleno{'2', 'M'});
    EXPECT_EQ(prizes.openRows, c.open) << c.label;
    EXPECT_EQ(prizes.anyResult(), c.anyResult) << c.label;
    EXPECT_EQ(prizes.provisional(), c.provisional) << c.label;
    EXPECT_EQ(prizes.tally.columns, c.columns) << c.label;
  }
}

// A file the browser holds: a range is ready on the ask after the first
// one for it. It counts what each read takes and the reads of bytes that
// were never made ready (the browser would read those at once).
class LateSource : public platform::ReadOnlyFile {
 public:
  static constexpr std::uint64_t kBlock = 4096;
  explicit LateSource(std::string bytes) : bytes_(std::move(bytes)), asked_(bytes_.size() / kBlock + 1, 0) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const override {
    const std::string_view got = take(offset, size);
    std::copy(got.begin(), got.end(), out);
    return got.size();
  }
  std::unique_ptr<platform::FileWindow> window(std::uint64_t offset, std::size_t size) const override {
    struct View : platform::FileWindow {
      explicit View(std::string_view bytes) { bytes_ = bytes; }
    };
    const std::string_view got = take(offset, size);
    return got.empty() ? nullptr : std::make_unique<View>(got);
  }
  bool ready(std::uint64_t offset, std::size_t size) const override {
    bool all = true;
    for (std::uint64_t block = offset / kBlock; block * kBlock < std::min<std::uint64_t>(offset + size, bytes_.size()); ++block)
      if (asked_[block] < 2) all = false, ++asked_[block];
    return all;
  }

  mutable std::uint64_t bytesRead = 0;
  mutable std::size_t unreadyReads = 0;

 private:
  std::string_view take(std::uint64_t offset, std::size_t size) const {
    if (offset >= bytes_.size()) return {};
    const std::string_view got = std::string_view(bytes_).substr(offset, size);
    bytesRead += got.size();
    for (std::uint64_t block = offset / kBlock; block * kBlock < offset + got.size(); ++block)
      unreadyReads += asked_[block] < 2 ? 1 : 0;
    return got;
  }
  std::string bytes_;
  mutable std::vector<int> asked_;
};

// The Especial the long way: every line scored on its own.
std::size_t especialByLines(const std::string& text, const ScrutinyResults& results, const Pleno& pleno) {
  std::size_t especial = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t feed = std::min(text.find('\n', at), text.size());
    especial += lineCategory(std::string_view(text).substr(at, feed - at), results, pleno) == PrizeCategory::Especial;
    at = feed + 1;
  }
  return especial;
}

// Decided a piece at a time, waiting where bytes are still on their way,
// the prizes are those of the one-go decision and of the lines scored one
// by one; no piece reads more than its share, and none reads bytes that
// had not come.
TEST(PrizeDecision, PiecesGiveTheOneGoAnswerAndStayBounded) {
  const ScrutinyResults results = resultsOf(kPrizeSigns);
  const Pleno pleno{'2', 'M'};
  std::string fourteens, anyLength, none;
  for (int i = 0; i < 120000; ++i) {
    fourteens += missing(i % 3 == 0 ? 0 : 1 + i % 7, i % 6 == 0 ? "2M" : "M2") + "\n";  // 2 MB, 40000 of 14 hits
    if (i % 2) none += missing(1 + i % 5, "2M") + "\n";
  }
  for (int i = 0; i < 10000; ++i) anyLength += kPrizeColumnFile;  // 2 MB
  struct Case {
    const char* label;
    const std::string& text;
    bool keepLineHits;
    std::size_t especial;
  };
  const Case cases[] = {
      {"usual lines, their hits kept", fourteens, true, 20000},
      {"usual lines, their hits not kept", fourteens, false, 20000},
      {"lines of any length", anyLength, true, 20000},
      {"no line of 14 hits", none, true, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(especialByLines(c.text, results, pleno), c.especial) << c.label;
    ScoreOptions options;
    options.keepLineHits = c.keepLineHits;
    const auto memory = ColumnFile::inMemory(c.text);
    const DecidedPrizes oneGo = decidePrizes(scoreColumnFile(memory, results, options), *memory, results, pleno);
    EXPECT_EQ(oneGo.tally.count(PrizeCategory::Especial), c.especial) << c.label;

    auto late = std::make_shared<LateSource>(c.text);
    const auto file = ColumnFile::of(late);
    const HitTally tally = scoreColumnFile(ColumnFile::inMemory(c.text), results, options);
    PrizeDecision decision(tally, *file, results, pleno);
    std::uint64_t mostBytes = 0;
    int calls = 0;
    for (; !decision.done() && calls < 100000; ++calls) {
      const std::uint64_t before = late->bytesRead;
      decision.runWhile([] { return false; });  // a piece a call
      mostBytes = std::max(mostBytes, late->bytesRead - before);
    }
    ASSERT_TRUE(decision.done()) << c.label;
    EXPECT_EQ(decision.decided().tally.columns, oneGo.tally.columns) << c.label;
    EXPECT_EQ(late->unreadyReads, 0u) << c.label;
    const bool listed = c.keepLineHits && &c.text != &anyLength;
    EXPECT_LE(mostBytes, listed ? EspecialCount::kLinesPiece * kUsualLineBytes
                                : EspecialCount::kRescanPiece + 2 * kLineEndSearchBytes)
        << c.label;
    if (c.especial > 0) {
      EXPECT_GT(calls, 10) << c.label << ": in pieces";
    }
  }
}

// Given the pleno, the scoring counts the Especial on its way, in one go, on
// two threads or a slice at a time; the decision then reads nothing back
// and claims what it claims without that count.
TEST(PrizeDecision, EspecialCountedWhileScoredIsTheOneReadBack) {
  const ScrutinyResults results = resultsOf(kPrizeSigns);
  const Pleno pleno{'2', 'M'};
  std::string usual, anyLength;
  for (int i = 0; i < 30000; ++i) usual += missing(i % 4 == 0 ? 0 : i % 9, i % 8 == 0 ? "2M" : "21") + "\n";
  for (int i = 0; i < 500; ++i) anyLength += kPrizeColumnFile;
  struct Way {
    const char* label;
    int threads;
    std::uint64_t slice;  // 0: in one go
  };
  const Way ways[] = {{"one thread", 1, 0}, {"two threads", 2, 0}, {"slices of 1000 bytes", 1, 1000},
                      {"slices of 64 KB", 1, 64 * 1024}};
  for (const std::string* text : {&usual, &anyLength}) {
    const std::size_t expected = especialByLines(*text, results, pleno);
    ASSERT_GT(expected, 0u);
    const auto memory = ColumnFile::inMemory(*text);
    const DecidedPrizes readBack = decidePrizes(scoreColumnFile(memory, results), *memory, results, pleno);
    for (const Way& way : ways) {
      ScoreOptions options;
      options.threads = way.threads;
      options.splitAtBytes = 1;
      options.blockBytes = 4096;
      options.pleno = pleno;
      HitTally tally;
      if (way.slice == 0) {
        tally = scoreColumnFile(memory, results, options);
      } else {
        SlicedScore sliced(memory, results, options);
        for (int steps = 0; !sliced.done() && steps < 1000000; ++steps) sliced.step(way.slice);
        tally = sliced.take();
      }
      EXPECT_EQ(tally.especialWith(pleno), expected) << way.label;
      EXPECT_EQ(tally.especialWith(Pleno{'2', '1'}), std::nullopt) << way.label << ": counted for another pleno";
      // A file that is not there to read back: the count must come from the tally.
      auto late = std::make_shared<LateSource>(std::string(text->size(), ' '));
      const auto blank = ColumnFile::of(late);
      PrizeDecision decision(tally, *blank, results, pleno);
      EXPECT_TRUE(decision.done()) << way.label;
      EXPECT_EQ(decision.decided().tally.columns, readBack.tally.columns) << way.label;
      EXPECT_EQ(late->bytesRead, 0u) << way.label;
    }
  }
  ScoreOptions notKept;
  notKept.keepLineHits = false;
  notKept.pleno = pleno;
  EXPECT_EQ(scoreColumnFile(ColumnFile::inMemory(usual), results, notKept).especialWith(pleno), std::nullopt);
  EXPECT_EQ(scoreColumnFile(ColumnFile::inMemory(usual), results).especialWith(pleno), std::nullopt);
}

// With every line of 14 hits met, the rest of the file is not read again.
TEST(PrizeDecision, StopsAtTheLastLineOfFourteenHits) {
  const ScrutinyResults results = resultsOf(kPrizeSigns);
  std::string text = missing(0, "2M") + "\n";
  for (int i = 0; i < 50000; ++i) text += missing(2, "2M") + "\n";
  for (bool keep : {true, false}) {
    ScoreOptions options;
    options.keepLineHits = keep;
    auto late = std::make_shared<LateSource>(text);
    const auto file = ColumnFile::of(late);
    const HitTally tally = scoreColumnFile(ColumnFile::inMemory(text), results, options);
    PrizeDecision decision(tally, *file, results, Pleno{'2', 'M'});
    for (int calls = 0; !decision.done() && calls < 1000; ++calls) decision.runWhile([] { return true; });
    ASSERT_TRUE(decision.done());
    EXPECT_EQ(decision.decided().tally.count(PrizeCategory::Especial), 1u);
    EXPECT_LE(late->bytesRead, EspecialCount::kRescanPiece + 2 * kLineEndSearchBytes) << (keep ? "kept" : "rescanned");
  }
}

TEST(DecidedPrizes, ProvisionalTitleSaysHowManyMatchesAreMissing) {
  EXPECT_EQ(provisionalPrizesText(3), "Premios provisionales: faltan 3 partidos");
  EXPECT_EQ(provisionalPrizesText(1), "Premios provisionales: falta 1 partido");
  EXPECT_EQ(provisionalPrizesText(13), "Premios provisionales: faltan 13 partidos");
}

}  // namespace
}  // namespace mg::app
