// The column file read line by line: what counts as a line, what stays in
// it, and hostile files that must neither crash nor lose or invent columns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scrutiny/model/ColumnLines.h"

namespace mg::app {
namespace {

std::vector<std::string> readAll(const std::string& text, std::size_t chunk = 64 * 1024) {
  std::istringstream in(text);
  ColumnLines reader(in, chunk);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}

struct LinesCase {
  const char* label;
  std::string text;
  std::vector<std::string> lines;
};

const std::string kNul("1X2\0" "1X2", 7);
const std::string kNulLine("1X2\0" "1X2\n2", 9);

const LinesCase kLinesCases[] = {
    {"empty file has no column", "", {}},
    {"one line with its line feed", "1X21X21X21X21X01\n", {"1X21X21X21X21X01"}},
    {"last line without line feed", "111\n222", {"111", "222"}},
    {"final line feed starts no column", "111\n222\n", {"111", "222"}},
    {"lone line feed is one blank column", "\n", {""}},
    {"blank line between two columns", "111\n\n222\n", {"111", "", "222"}},
    {"two blank lines at the end", "111\n\n\n", {"111", "", ""}},
    {"carriage return stays in the line", "1X2\r\nX21\r\n", {"1X2\r", "X21\r"}},
    {"lone carriage return is no separator", "1X2\rX21\n", {"1X2\rX21"}},
    {"NUL byte is an ordinary byte", kNulLine, {kNul, "2"}},
    {"bytes beyond ASCII pass unchanged", "\xC3\xB1X2\xFF\n", {"\xC3\xB1X2\xFF"}},
    {"lower-case signs are kept as they are", "x1x\n", {"x1x"}},
};

TEST(ColumnLines, LinesOfFiles) {
  for (const auto& c : kLinesCases) EXPECT_EQ(readAll(c.text), c.lines) << c.label;
}

// Lines that run over the end of the read buffer are put together again.
TEST(ColumnLines, SameLinesWhateverTheBufferSize) {
  for (const auto& c : kLinesCases)
    for (std::size_t chunk : {1u, 2u, 3u, 5u, 16u, 17u})
      EXPECT_EQ(readAll(c.text, chunk), c.lines) << c.label << " with chunks of " << chunk;
}

TEST(ColumnLines, LongLineIsOneColumnKeptToItsFirstBytes) {
  const std::string longLine = "1X2" + std::string(100000, 'M');
  for (std::size_t chunk : {7u, 4096u, 1u << 20}) {
    const auto lines = readAll(longLine + "\nX\n", chunk);
    ASSERT_EQ(lines.size(), 2u) << chunk;
    EXPECT_EQ(lines[0].size(), kKeptLineBytes) << chunk;
    EXPECT_EQ(lines[0], longLine.substr(0, kKeptLineBytes)) << chunk;
    EXPECT_EQ(lines[1], "X") << chunk;
  }
}

TEST(ColumnLines, LineOfExactlyTheKeptLengthIsWhole) {
  const std::string line(kKeptLineBytes, '1');
  for (std::size_t chunk : {10u, 64u * 1024u}) EXPECT_EQ(readAll(line + "\n2", chunk), (std::vector<std::string>{line, "2"}));
}

TEST(ColumnLines, ManyLinesKeepTheirOrder) {
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 5000; ++i) {
    expected.push_back(std::to_string(i));
    text += expected.back() + "\n";
  }
  EXPECT_EQ(readAll(text, 100), expected);
}

TEST(ColumnLines, ReadingPastTheEndStaysAtTheEnd) {
  std::istringstream in("1\n");
  ColumnLines reader(in);
  std::string_view line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_FALSE(reader.next(line));
  EXPECT_FALSE(reader.next(line));
}

}  // namespace
}  // namespace mg::app
