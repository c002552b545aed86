// Hits of a column against the results, and the tally of a scrutiny.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/scrutiny/model/HitTally.h"

namespace mg::app {
namespace {

// Results of rows 1 to 14 from a text of 14 characters, "*" for no result.
ScrutinyResults results(const std::string& signs) {
  auto r = noResults();
  for (int row = 1; row <= 14; ++row) r.row(row) = std::string(1, signs[static_cast<std::size_t>(row - 1)]);
  return r;
}

const std::string kAllKnown = "1X21X21X21X21X";

// A column that matches kAllKnown on its first `hits` rows and misses the rest.
std::string columnWithHits(int hits) {
  std::string column = kAllKnown;
  for (int i = hits; i < 14; ++i) column[static_cast<std::size_t>(i)] = column[static_cast<std::size_t>(i)] == '1' ? '2' : '1';
  return column + "01";
}

TEST(ColumnHits, FromFourteenDownToNone) {
  const auto r = results(kAllKnown);
  for (int hits = 14; hits >= 0; --hits) EXPECT_EQ(columnHits(columnWithHits(hits), r), hits) << hits;
}

struct HitsCase {
  const char* label;
  std::string results;
  std::string line;
  int hits;
};

const HitsCase kHitsCases[] = {
    {"no result anywhere: every column hits all", "**************", "22222222222222", 14},
    {"no result anywhere: the blank line too", "**************", "", 14},
    {"three finished matches all missed: eleven", "1X2***********", "X1XXXXXXXXXXXX", 11},
    {"three finished matches, one hit", "1X2***********", "22222222222222", 12},
    {"three finished matches, all hit", "1X2***********", "1X2XXXXXXXXXXX", 14},
    {"row 14 differs", kAllKnown, "1X21X21X21X212M1", 13},
    {"lower-case x never matches X", "XXXXXXXXXXXXXX", "xxxxxxxxxxxxxx", 0},
    {"blank line with every result known", kAllKnown, "", 0},
    {"short line gets the hits of its missing starred rows", "1X21X21X21X***", "1X2", 6},
    {"short line misses known rows it lacks", kAllKnown, "1X2", 3},
    {"goal characters are never scored", kAllKnown, "1X21X21X21X21XMM", 14},
    {"characters after the sixteenth are ignored", kAllKnown, "1X21X21X21X21X0122222", 14},
    {"carriage return after the column", kAllKnown, "1X21X21X21X21X01\r", 14},
    {"carriage return inside a short column is a miss", kAllKnown, "1X21X21X21X21\r", 13},
    {"NUL bytes miss", kAllKnown, std::string(14, '\0'), 0},
};

TEST(ColumnHits, Cases) {
  for (const auto& c : kHitsCases) EXPECT_EQ(columnHits(c.line, results(c.results)), c.hits) << c.label;
}

TEST(ColumnHits, ResultThatIsNotOneCharacterNeverHits) {
  auto r = results(kAllKnown);
  r.row(1) = "1 ";
  EXPECT_EQ(columnHits("1X21X21X21X21X", r), 13);
}

TEST(ColumnHits, SlotsFifteenAndSixteenAreNotScored) {
  auto r = results(kAllKnown);
  r.row(15) = "0";
  r.row(16) = "0";
  EXPECT_EQ(columnHits("1X21X21X21X21XMM", r), 14);
}

HitTally scoreText(const std::string& text, const ScrutinyResults& r) {
  return scoreColumnFile(ColumnFile::inMemory(text), r);
}

// The lines the detail would list for a count, as far as it reads them.
std::vector<std::string> listed(const HitTally& tally, int hits) {
  std::vector<std::string> lines;
  const auto list = tally.linesWithHits(hits);
  for (std::size_t i = 0; i < list->size(); ++i) lines.push_back(list->head(i));
  return lines;
}

TEST(HitTally, CountsAndLinesInFileOrder) {
  const std::string text = columnWithHits(14) + "\n" + columnWithHits(13) + "\n" + "\n" +
                           columnWithHits(14).substr(0, 14) + "22\n" + columnWithHits(1) + "\n";
  const auto tally = scoreText(text, results(kAllKnown));
  EXPECT_EQ(tally.total(), 5u);
  EXPECT_EQ(tally.count(14), 2u);
  EXPECT_EQ(tally.count(13), 1u);
  EXPECT_EQ(tally.count(1), 1u);
  EXPECT_EQ(tally.count(0), 1u);
  for (int k = 2; k <= 12; ++k) EXPECT_EQ(tally.count(k), 0u) << k;
  EXPECT_EQ(listed(tally, 14), (std::vector<std::string>{columnWithHits(14), kAllKnown + "22"}));
  EXPECT_EQ(listed(tally, 13), (std::vector<std::string>{columnWithHits(13)}));
  EXPECT_EQ(listed(tally, 0), (std::vector<std::string>{""}));
  EXPECT_TRUE(listed(tally, 5).empty());
  EXPECT_FALSE(tally.usualLinesOnly());
}

TEST(HitTally, OutOfRangeCountsAreEmpty) {
  const auto tally = scoreText("x\n", noResults());
  EXPECT_EQ(tally.total(), 1u);
  EXPECT_EQ(tally.count(15), 0u);
  EXPECT_EQ(tally.count(-1), 0u);
  EXPECT_TRUE(tally.linesWithHits(-1)->empty());
  EXPECT_TRUE(tally.linesWithHits(15)->empty());
}

TEST(HitTally, ClearForgetsEverything) {
  auto tally = scoreText("1X2\n", noResults());
  ASSERT_EQ(tally.count(14), 1u);
  tally.clear();
  EXPECT_EQ(tally.total(), 0u);
  EXPECT_TRUE(tally.linesWithHits(14)->empty());
}

TEST(HitTally, BeforeAnyJornadaEveryColumnHasFourteen) {
  const auto tally = scoreText("111\n\nXXXXXXXXXXXXXXXX\n2\n", noResults());
  EXPECT_EQ(tally.count(14), 4u);
  EXPECT_EQ(tally.total(), 4u);
}

TEST(HitTally, NoFileGivesNoColumns) {
  const auto tally = scoreColumnFile(nullptr, noResults());
  EXPECT_EQ(tally.total(), 0u);
  EXPECT_TRUE(tally.linesWithHits(14)->empty());
}

TEST(HitTally, CountsAloneKeepNoLines) {
  ScoreOptions options;
  options.keepLineHits = false;
  const auto tally = scoreColumnFile(ColumnFile::inMemory(kAllKnown + "01\n"), results(kAllKnown), options);
  EXPECT_EQ(tally.count(14), 1u);
  EXPECT_TRUE(tally.linesWithHits(14)->empty());
}

TEST(SummaryRow, CountThenHits) {
  EXPECT_EQ(summaryRowText(3, 14), "3 aciertos de 14");
  EXPECT_EQ(summaryRowText(0, 1), "0 aciertos de 1");
  EXPECT_EQ(summaryRowText(1000000, 7), "1000000 aciertos de 7");
}

}  // namespace
}  // namespace mg::app

namespace mg::app {
namespace {

// Scored a slice at a time, any slice size gives the tally of one pass: the
// same counts, the same lines listed for each count, the same usual flag.
TEST(SlicedScore, AnySliceSizeGivesTheTallyOfOnePass) {
  std::string mixed;
  for (int k = 0; k <= 14; ++k) mixed += columnWithHits(k) + "\n";
  mixed += "\n1X2\n" + columnWithHits(9) + "\r\n" + columnWithHits(12) + "0123456789\n" + columnWithHits(14);
  std::string usual;
  for (int i = 0; i < 40; ++i) usual += columnWithHits(i % 15) + "\n";
  for (const std::string& text : {mixed, usual, std::string(), std::string("\n"), columnWithHits(3)}) {
    const auto file = ColumnFile::inMemory(text);
    const auto r = results(kAllKnown);
    const HitTally whole = scoreColumnFile(file, r);
    for (std::uint64_t slice : {1ull, 5ull, 16ull, 17ull, 18ull, 100ull, 1ull << 20}) {
      SlicedScore sliced(file, r);
      int steps = 0;
      while (!sliced.done() && steps < 100000) {
        sliced.step(slice);
        ++steps;
      }
      ASSERT_TRUE(sliced.done()) << slice;
      EXPECT_DOUBLE_EQ(sliced.progress(), 1.0);
      const HitTally tally = sliced.take();
      EXPECT_EQ(tally.counts(), whole.counts()) << "slice " << slice << " of " << text.size() << " bytes";
      EXPECT_EQ(tally.usualLinesOnly(), whole.usualLinesOnly()) << slice;
      for (int k = 0; k <= 14; ++k) EXPECT_EQ(listed(tally, k), listed(whole, k)) << "slice " << slice << ", " << k;
      // Slices end on line boundaries, one line or more each.
      // (a one-byte slice at an empty line takes the next line with it).
      if (slice == 1 && !text.empty()) {
        EXPECT_LE(static_cast<std::uint64_t>(steps), whole.total()) << text.size();
        EXPECT_GE(static_cast<std::uint64_t>(steps) * 2, whole.total()) << text.size();
      }
    }
  }
}

TEST(SlicedScore, NothingBeforeItIsDone) {
  const std::string text = columnWithHits(14) + "\n" + columnWithHits(2) + "\n";
  SlicedScore sliced(ColumnFile::inMemory(text), results(kAllKnown));
  sliced.step(1);
  EXPECT_FALSE(sliced.done());
  EXPECT_GT(sliced.progress(), 0.0);
  EXPECT_LT(sliced.progress(), 1.0);
  EXPECT_EQ(sliced.take().total(), 0u);
  sliced.step(1);
  ASSERT_TRUE(sliced.done());
  EXPECT_EQ(sliced.take().count(14), 1u);
}

}  // namespace
}  // namespace mg::app

namespace mg::app {
namespace {

// A file whose bytes arrive later, as a file the browser holds: a range is
// ready only on the ask after the first one for it, and a window of bytes
// that were never made ready is counted as a fault.
class LateFile : public platform::ReadOnlyFile {
 public:
  explicit LateFile(std::string bytes) : bytes_(std::move(bytes)), asked_(bytes_.size(), false) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
    std::copy_n(bytes_.data() + offset, n, out);
    return n;
  }
  std::unique_ptr<platform::FileWindow> window(std::uint64_t offset, std::size_t size) const override {
    if (offset >= bytes_.size()) return nullptr;
    const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
    for (std::size_t i = offset; i < offset + n; ++i) unreadyReads += arrived_.count(i / kPiece) ? 0 : 1;
    struct View : platform::FileWindow {
      explicit View(std::string_view bytes) { bytes_ = bytes; }
    };
    return std::make_unique<View>(std::string_view(bytes_).substr(offset, n));
  }
  bool ready(std::uint64_t offset, std::size_t size) const override {
    bool all = true;
    for (std::uint64_t piece = offset / kPiece; piece * kPiece < std::min<std::uint64_t>(offset + size, bytes_.size()); ++piece) {
      if (arrived_.count(piece)) continue;
      all = false;
      if (asked_[piece]) arrived_.insert(piece);  // it comes by the next ask
      asked_[piece] = true;
    }
    return all;
  }

  static constexpr std::uint64_t kPiece = 64;
  mutable std::size_t unreadyReads = 0;

 private:
  std::string bytes_;
  mutable std::vector<bool> asked_;
  mutable std::set<std::uint64_t> arrived_;
};

// A slice whose bytes have not come yet is not scored: the step says so and
// the tally, once every slice came, is that of one pass.
TEST(SlicedScore, WaitsForBytesThatAreStillOnTheirWay) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += columnWithHits(i % 15) + (i % 7 ? "\n" : "\r\n");
  const auto r = results(kAllKnown);
  const HitTally whole = scoreColumnFile(ColumnFile::inMemory(text), r);
  for (std::uint64_t slice : {17ull, 100ull, 1000ull, 1ull << 20}) {
    auto late = std::make_shared<LateFile>(text);
    SlicedScore sliced(ColumnFile::of(late), r);
    int waits = 0, steps = 0;
    while (!sliced.done() && steps++ < 100000) waits += sliced.step(slice) ? 0 : 1;
    ASSERT_TRUE(sliced.done()) << slice;
    EXPECT_GT(waits, 0) << slice;
    EXPECT_EQ(late->unreadyReads, 0u) << "slice " << slice << " read bytes that had not come";
    const HitTally tally = sliced.take();
    EXPECT_EQ(tally.counts(), whole.counts()) << slice;
    for (int k = 0; k <= 14; ++k) EXPECT_EQ(listed(tally, k), listed(whole, k)) << "slice " << slice << ", " << k;
  }
}

// A file whose reads fail from `brokenAt` on, as a file that went away or
// changed on the browser's side while it was read.
class BrokenFile : public platform::ReadOnlyFile {
 public:
  BrokenFile(std::string bytes, std::uint64_t brokenAt) : bytes_(std::move(bytes)), brokenAt_(brokenAt) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const override {
    if (offset >= brokenAt_) return 0;
    const std::size_t n = std::min<std::size_t>(size, brokenAt_ - offset);
    std::copy_n(bytes_.data() + offset, n, out);
    return n;
  }
  std::unique_ptr<platform::FileWindow> window(std::uint64_t offset, std::size_t size) const override {
    if (offset >= brokenAt_) return nullptr;
    struct View : platform::FileWindow {
      explicit View(std::string_view bytes) { bytes_ = bytes; }
    };
    return std::make_unique<View>(std::string_view(bytes_).substr(offset, std::min<std::uint64_t>(size, brokenAt_ - offset)));
  }

 private:
  std::string bytes_;
  std::uint64_t brokenAt_;
};

// A read error part way is told, in one go, on two threads or a slice at a
// time; a file read to its end tells none.
TEST(ColumnFile, AReadErrorPartWayIsTold) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += columnWithHits(i % 15) + "\n";  // 340 KB
  const auto r = results(kAllKnown);
  struct Case {
    const char* label;
    std::uint64_t brokenAt;
    bool failed;
  };
  const Case cases[] = {
      {"whole", text.size(), false},
      {"from the start", 0, true},
      {"in the middle of a line", 170000 + 5, true},
      {"before the last byte", text.size() - 1, true},
  };
  for (const Case& c : cases) {
    ScoreOptions twoThreads;
    twoThreads.threads = 2;
    twoThreads.splitAtBytes = 1;
    twoThreads.blockBytes = 4096;
    for (const ScoreOptions& options : {ScoreOptions{}, twoThreads}) {
      const auto file = ColumnFile::of(std::make_shared<BrokenFile>(text, c.brokenAt));
      const HitTally tally = scoreColumnFile(file, r, options);
      EXPECT_EQ(file->readFailed(), c.failed) << c.label << ", " << options.threads << " thread(s)";
      if (!c.failed) {
        EXPECT_EQ(tally.total(), 20000u) << c.label;
      }
    }
    const auto file = ColumnFile::of(std::make_shared<BrokenFile>(text, c.brokenAt));
    SlicedScore sliced(file, r);
    for (int steps = 0; !sliced.done() && steps < 10000; ++steps) sliced.step(50000);
    ASSERT_TRUE(sliced.done()) << c.label;
    EXPECT_EQ(file->readFailed(), c.failed) << c.label << ", sliced";
  }
}

}  // namespace
}  // namespace mg::app
