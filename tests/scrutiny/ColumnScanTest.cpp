// The block scorer against a plain reference: the old line reader and the
// scrutiny rule written out byte by byte. Odd files of every kind, scored in
// blocks of any size and split between two threads, must give the same
// counts, the same lines of each count in the same order, and the same
// lines to a visitor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/scrutiny/model/ColumnLines.h"
#include "app/scrutiny/model/HitTally.h"

namespace mg::app {
namespace {

ScrutinyResults resultsOf(const std::string& signs) {
  auto r = noResults();
  for (int row = 1; row <= 14; ++row) r.row(row) = std::string(1, signs[static_cast<std::size_t>(row - 1)]);
  return r;
}

// The rule as it reads: row i hits when its slot is "*" or equals byte i.
int referenceHits(const std::string& line, const ScrutinyResults& r) {
  int hits = 0;
  for (std::size_t i = 0; i < 14; ++i) {
    const std::string& slot = r.rows[i];
    if (slot == "*" || (i < line.size() && slot == std::string(1, line[i]))) ++hits;
  }
  return hits;
}

std::vector<std::string> referenceLines(const std::string& text) {
  std::istringstream in(text);
  ColumnLines reader(in);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}

struct Expected {
  HitCounts counts{};
  std::array<std::vector<std::string>, kMaxHits + 1> lines;
  bool usual = true;
};

Expected reference(const std::string& text, const ScrutinyResults& r) {
  Expected e;
  for (const auto& line : referenceLines(text)) {
    const int hits = referenceHits(line, r);
    ++e.counts[static_cast<std::size_t>(hits)];
    e.lines[static_cast<std::size_t>(hits)].push_back(line);
    e.usual &= line.size() == 16;
  }
  return e;
}

// The detail reads the first 17 bytes of each line.
std::string headOf(const std::string& line) { return line.substr(0, 17); }

void expectSameAsReference(const std::shared_ptr<const ColumnFile>& file, const std::string& text,
                           const ScrutinyResults& r, ScoreOptions options, const std::string& label) {
  SCOPED_TRACE(label);
  const Expected e = reference(text, r);
  const HitTally tally = scoreColumnFile(file, r, options);
  EXPECT_EQ(tally.counts(), e.counts);
  EXPECT_EQ(tally.usualLinesOnly(), e.usual);
  // Counted only, without each line's hits: the scorer counts the runs.
  ScoreOptions countsOnly = options;
  countsOnly.keepLineHits = false;
  const HitTally counted = scoreColumnFile(file, r, countsOnly);
  EXPECT_EQ(counted.counts(), e.counts) << "counts only";
  EXPECT_EQ(counted.usualLinesOnly(), e.usual) << "counts only";
  for (int k = 0; k <= kMaxHits; ++k) {
    const auto& want = e.lines[static_cast<std::size_t>(k)];
    const auto list = tally.linesWithHits(k);
    ASSERT_EQ(list->size(), want.size()) << k << " hits";
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(list->head(i), headOf(want[i])) << k << " hits, line " << i;
      EXPECT_EQ(list->isShown(i), want[i].size() > 13) << k << " hits, line " << i;
    }
    std::vector<std::string> visited;
    visitLinesWithHits(*file, r, k, [&](std::string_view line) { visited.emplace_back(line); }, options.blockBytes,
                       options.path);
    EXPECT_EQ(visited, want) << k << " hits";
  }
}

const std::string kKnown = "1X21X21X21X21X";
const std::string kLong = kKnown + "01" + std::string(3000, 'X');

// Usual lines in runs longer than a group of the wide scorer, with an odd
// line (short, long, a carriage return, a line feed too early) at several
// places of a group, and a run that ends the file without its line feed.
std::string runsWithOddLines() {
  std::string text;
  const std::string usual[] = {kKnown + "01", "22222222222222MM", "1X21X2XXXXXXXX20", "x\r21X21X21X21X\r\r"};
  const std::string odd[] = {"1X2", kKnown + "011", kKnown + "0\r", "", kKnown.substr(0, 7) + "\n" + "12345678"};
  int line = 0;
  for (int oddAt : {0, 1, 15, 16, 17, 31, 40, 47, 64}) {
    for (; line < oddAt + 20; ++line) text += usual[line % 4] + "\n";
    text += odd[oddAt % 5] + "\n";
  }
  for (int i = 0; i < 40; ++i) text += usual[i % 4] + "\n";
  return text + usual[1];
}

struct FileCase {
  const char* label;
  std::string text;
};

const FileCase kFiles[] = {
    {"empty", ""},
    {"one blank line", "\n"},
    {"usual lines", kKnown + "01\n" + "22222222222222MM\n" + "1X21X21X21X2XX00\n"},
    {"usual lines, no final line feed", kKnown + "01\n" + "22222222222222MM"},
    {"CRLF lines", kKnown + "01\r\n" + "1X21X21X21X21\r\n" + "2\r\n"},
    {"short lines", "1\n1X\n1X2\n\n1X21X21X21X2\n1X21X21X21X21\n"},
    {"lines of 14 and 15 bytes", kKnown + "\n" + kKnown + "0\n" + kKnown + "0"},
    {"long lines", kKnown + "01XXXX\n" + kLong + "\n" + kKnown + "01\n" + kLong},
    {"lower-case signs", "1x21x21x21x21x01\nxxxxxxxxxxxxxx00\n"},
    {"NUL and high bytes", std::string("1X2\0" "1X21X21X21X01\n", 17) + "\xC3\xB1X21X21X21X21X\n"},
    {"blank lines at the end", kKnown + "01\n\n\n"},
    {"lone carriage returns", "1X2\r1X21X21X21X\n\r\n"},
    {"runs of usual lines cut by odd ones", runsWithOddLines()},
};

std::vector<ScrutinyResults> resultSets() {
  auto slotTooLong = resultsOf(kKnown);
  slotTooLong.row(3) = "2 ";
  auto lowerCase = resultsOf("xxxxxxxxxxxxxx");
  return {noResults(), resultsOf(kKnown), resultsOf("1X2***********"), resultsOf("**************"),
          slotTooLong, lowerCase, resultsOf("X*2*1*X*2*1*X*")};
}

// Every way of scoring a run of usual lines: the wide path where the CPU
// has it, the narrow one forced, and the byte loop.
const std::pair<ScorerPath, const char*> kPaths[] = {
    {ScorerPath::Best, "best path"}, {ScorerPath::Narrow, "narrow path"}, {ScorerPath::Bytes, "byte path"}};

TEST(ColumnScan, OddFilesAgreeWithTheReferenceWhateverTheBlockSize) {
  const auto sets = resultSets();
  for (const auto& [path, pathName] : kPaths) {
    for (const auto& c : kFiles) {
      const auto file = ColumnFile::inMemory(c.text);
      for (std::size_t s = 0; s < sets.size(); ++s) {
        for (std::size_t block : {1u, 2u, 3u, 16u, 17u, 18u, 271u, 272u, 273u, 1024u, 1025u, 65536u}) {
          ScoreOptions options;
          options.blockBytes = block;
          options.threads = 1;
          options.path = path;
          expectSameAsReference(file, c.text, sets[s], options,
                                std::string(c.label) + ", " + pathName + ", results " + std::to_string(s) +
                                    ", blocks of " + std::to_string(block));
        }
      }
    }
  }
}

// Spans of every size from one byte to more than the file: each cuts runs
// of usual lines in another place.
TEST(ColumnScan, RunsAgreeWithTheReferenceInSpansOfEverySize) {
  const std::string text = runsWithOddLines().substr(0, 1500);
  const auto file = ColumnFile::inMemory(text);
  const auto results = resultsOf("1X2*1X2*1X2*1X");
  for (const auto& [path, pathName] : kPaths) {
    for (std::size_t block = 1; block <= text.size() + 1; ++block) {
      ScoreOptions options;
      options.blockBytes = block;
      options.threads = 1;
      options.path = path;
      const Expected e = reference(text, results);
      for (const bool keep : {true, false}) {
        options.keepLineHits = keep;
        const HitTally tally = scoreColumnFile(file, results, options);
        ASSERT_EQ(tally.counts(), e.counts) << pathName << ", blocks of " << block << (keep ? "" : ", counts only");
        ASSERT_EQ(tally.usualLinesOnly(), e.usual) << pathName << ", blocks of " << block;
      }
    }
  }
}

// The group scorer on its own: a group of usual lines with one byte made a
// line feed, or a line feed made another byte, anywhere in it, is left to
// the line-by-line path, and the groups before it are scored.
TEST(ColumnScan, AGroupWithAnyOddByteIsLeftWhole) {
  std::string run;
  for (std::size_t i = 0; i < 3 * kRunLines; ++i) run += (i % 3 ? kKnown + "01" : std::string("2X1X2X1X2X1X2XM0")) + "\n";
  const auto results = resultsOf(kKnown);
  std::vector<int> want;
  for (std::size_t i = 0; i < 3 * kRunLines; ++i) want.push_back(referenceHits(run.substr(i * 17, 16), results));
  for (const auto& [path, pathName] : kPaths) {
    const ColumnScorer scorer(results, path);
    std::uint8_t hits[3 * kRunLines] = {};
    ASSERT_EQ(scorer.usualRun(run.data(), run.size(), hits, 3 * kRunLines), 3 * kRunLines) << pathName;
    EXPECT_EQ(std::vector<int>(hits, hits + 3 * kRunLines), want) << pathName;
    EXPECT_EQ(scorer.usualRun(run.data(), run.size(), hits, kRunLines), kRunLines) << pathName << ", one group asked";
    EXPECT_EQ(scorer.usualRun(run.data(), run.size() - 1, hits, 3 * kRunLines), 2 * kRunLines)
        << pathName << ", the last byte missing";
    RunTables tables;
    ASSERT_EQ(scorer.countUsualRun(run.data(), run.size(), tables, 3 * kRunLines), 3 * kRunLines) << pathName;
    HitCounts counted{}, wanted{};
    tables.addTo(counted);
    for (const int n : want) ++wanted[static_cast<std::size_t>(n)];
    EXPECT_EQ(counted, wanted) << pathName << ", counted";
    for (std::size_t at = 0; at < kRunBytes; ++at) {
      std::string odd = run;
      char& byte = odd[kRunBytes + at];  // in the second group
      byte = byte == '\n' ? '1' : '\n';
      ASSERT_EQ(scorer.usualRun(odd.data(), odd.size(), hits, 3 * kRunLines), kRunLines)
          << pathName << ", byte " << at << " of the second group changed";
      RunTables ignored;
      ASSERT_EQ(scorer.countUsualRun(odd.data(), odd.size(), ignored, 3 * kRunLines), kRunLines)
          << pathName << ", byte " << at << " of the second group changed, counted";
    }
  }
}

TEST(ColumnScan, TheWidePathIsChosenWhereTheCpuHasIt) {
#if defined(__x86_64__)
  __builtin_cpu_init();
  EXPECT_EQ(ColumnScorer(noResults()).wide(), __builtin_cpu_supports("avx2") != 0);
#endif
  EXPECT_FALSE(ColumnScorer(noResults(), ScorerPath::Narrow).wide());
  EXPECT_FALSE(ColumnScorer(noResults(), ScorerPath::Bytes).wide());
}

TEST(ColumnScan, TwoThreadsGiveTheOneThreadResult) {
  const auto sets = resultSets();
  for (const auto& [path, pathName] : kPaths) {
    for (const auto& c : kFiles) {
      const auto file = ColumnFile::inMemory(c.text);
      for (std::size_t s = 0; s < sets.size(); ++s) {
        ScoreOptions options;
        options.splitAtBytes = 1;  // split every file in the middle
        options.blockBytes = 7 + 300 * (s % 2);
        options.path = path;
        expectSameAsReference(file, c.text, sets[s], options,
                              std::string(c.label) + ", " + pathName + ", two threads, results " + std::to_string(s));
      }
    }
  }
}

// Thousands of lines of random length and bytes, scored in blocks that cut
// lines anywhere, once on one thread and once on two.
TEST(ColumnScan, RandomFilesAgreeWithTheReference) {
  std::mt19937 random(8);
  const std::string alphabet = "1X2x0M\r\n\n";
  for (int round = 0; round < 6; ++round) {
    std::string text;
    const int lines = 2000;
    for (int i = 0; i < lines; ++i) {
      // Odd lines often in the first rounds, rarely in the last, to leave long runs.
      const int length = static_cast<int>(random() % (round < 3 ? 4 : 200) == 0 ? random() % 40 : 16);
      for (int b = 0; b < length; ++b) text += alphabet[random() % (alphabet.size() - 2)];
      if (i + 1 < lines || round % 2 == 0) text += '\n';
      if (random() % 50 == 0) text += alphabet[random() % alphabet.size()];
    }
    const auto file = ColumnFile::inMemory(text);
    for (const auto& r : resultSets()) {
      ScoreOptions one;
      one.threads = 1;
      one.blockBytes = 1 + random() % 3000;
      one.path = kPaths[random() % std::size(kPaths)].first;
      expectSameAsReference(file, text, r, one, "random round " + std::to_string(round));
      ScoreOptions two = one;
      two.threads = 2;
      two.splitAtBytes = 1;
      expectSameAsReference(file, text, r, two, "random round " + std::to_string(round) + ", two threads");
    }
  }
}

class ColumnFileOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("mg-column-scan-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string write(const std::string& name, const std::string& text) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
};

TEST_F(ColumnFileOnDisk, ScoresTheFileAsItsBytes) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += (i % 3 ? kKnown : std::string("22222222222222")) + "01\n";
  text += "1X2\r\n";
  const auto file = ColumnFile::open(write("columns.txt", text));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size(), text.size());
  ScoreOptions two;
  two.splitAtBytes = 1;
  two.blockBytes = 4096;
  expectSameAsReference(file, text, resultsOf(kKnown), two, "on disk");
}

TEST_F(ColumnFileOnDisk, UsualLinesAreListedByNumber) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += (i % 2 ? kKnown : std::string("22222222222222")) + "01\n";
  const auto tally = scoreColumnFile(ColumnFile::open(write("usual.txt", text)), resultsOf(kKnown));
  EXPECT_TRUE(tally.usualLinesOnly());
  const auto list = tally.linesWithHits(14);
  ASSERT_EQ(list->size(), 50u);
  EXPECT_EQ(list->head(49), kKnown + "01");
  EXPECT_EQ(list->shownOnly(list), list);
}

TEST_F(ColumnFileOnDisk, MissingFileOrFolderIsNoColumnFile) {
  EXPECT_EQ(ColumnFile::open((folder / "absent.txt").string()), nullptr);
  EXPECT_EQ(ColumnFile::open(folder.string()), nullptr);
}

// Where each line starts and how long it is, split by hand.
std::vector<std::pair<std::uint64_t, std::uint64_t>> lineSpans(const std::string& text) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    const std::size_t end = feed == std::string::npos ? text.size() : feed;
    lines.emplace_back(start, end - start);
    start = end + 1;
  }
  return lines;
}

// The walk reads the file in blocks of its own; lines of every length put
// line feeds on both sides of each block's edge.
TEST(ColumnFileLines, EveryLineOnceWithItsStartAndLength) {
  std::string big;
  for (int i = 0; big.size() < 200'000; ++i) big += std::string(static_cast<std::size_t>(i % 37), 'X') + "\n";
  for (const auto& c : std::vector<FileCase>{{"big", big}, {"big, no final line feed", big + "1X2"}, {"empty", ""},
                                             {"one line feed", "\n"}, {"lone line", "1X2"}}) {
    SCOPED_TRACE(c.label);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> walked;
    ColumnFile::inMemory(c.text)->forEachLine(0, [&](std::uint64_t start, std::uint64_t length) {
      walked.emplace_back(start, length);
      return true;
    });
    EXPECT_EQ(walked, lineSpans(c.text));
  }
}

TEST(ColumnFileLines, NextLineStartIsJustAfterTheNextLineFeed) {
  const std::string text = "1X\n\nX2";
  const auto file = ColumnFile::inMemory(text);
  // Past the last line feed, and past the end, it is the size.
  const std::uint64_t want[] = {3, 3, 3, 4, 6, 6, 6, 6};
  for (std::uint64_t offset = 0; offset < std::size(want); ++offset)
    EXPECT_EQ(file->nextLineStart(offset), want[offset]) << offset;
}

TEST(ColumnList, ShownOnlyDropsTheShortLinesInOrder) {
  const auto list = ColumnList::ofLines({kKnown + "01", "1X2", "", kKnown, "1X21X21X21X21"});
  const auto shown = list->shownOnly(list);
  ASSERT_EQ(shown->size(), 2u);
  EXPECT_EQ(shown->head(0), kKnown + "01");
  EXPECT_EQ(shown->head(1), kKnown);
  EXPECT_EQ(list->head(7), "");
}

}  // namespace
}  // namespace mg::app
