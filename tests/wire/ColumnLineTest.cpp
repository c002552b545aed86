// The column file: what the server's development streams is what the
// scrutinizer reads, line for line, signs and pleno, up to the largest
// development served; and how the line reader takes lines of other shapes.
#include <gtest/gtest.h>

#include <array>

#include "app/scrutiny/model/ColumnFile.h"
#include "app/scrutiny/model/ColumnScan.h"
#include "app/scrutiny/model/HitTally.h"
#include "app/scrutiny/model/PrizeTally.h"
#include "common/wire/ColumnLine.h"
#include "tests/columns/ColumnFixtures.h"

namespace mg::wire {
namespace {

using server::BetEntry;
using server::ColumnDevelopment;

ColumnDevelopment developmentOf(const server::testing::Rows& rows, const BetEntry& bet) {
  std::string why;
  auto development = ColumnDevelopment::plan(server::testing::order(bet, rows), &why);
  if (!development) throw std::runtime_error(why);
  return std::move(*development);
}

// Results that make column `index` the one with 14 hits.
app::ScrutinyResults resultsOf(const std::string& column) {
  app::ScrutinyResults results = app::noResults();
  for (std::size_t i = 0; i < kLineSigns; ++i) results.rows[i] = std::string(1, column[i]);
  return results;
}

int hitsCountedByHand(const std::string& column, const app::ScrutinyResults& results) {
  int hits = 0;
  for (std::size_t i = 0; i < kLineSigns; ++i) hits += results.rows[i] == std::string(1, column[i]);
  return hits;
}

TEST(ColumnLineRoundTrip, TheScrutinizerReadsEveryDevelopedLineAsTheServerMeantIt) {
  for (const BetEntry& bet : server::betCatalogue()) {
    SCOPED_TRACE(bet.code());
    auto rows = server::testing::couponFor(bet);
    rows[14] = "01**";  // two pleno values, so lines differ in their pleno too
    const ColumnDevelopment development = developmentOf(rows, bet);
    const std::string bytes = development.bytes(0, development.byteSize());
    const std::string last = development.column(development.count() - 1);
    const app::ScrutinyResults results = resultsOf(last);
    const LinePleno pleno{last[kPlenoHomeAt], last[kPlenoAwayAt]};

    std::array<std::size_t, app::kMaxHits + 1> expected{};
    std::size_t especial = 0;
    std::uint64_t index = 0;
    // An odd span, so lines are cut between spans too.
    app::scanColumns(app::memoryReader(bytes, 1000), app::ColumnScorer(results), [&](const app::ScannedLine& line) {
      ASSERT_LT(index, development.count());
      const std::string column = development.column(index++);
      EXPECT_EQ(line.bytes, column);
      EXPECT_TRUE(line.usual);
      const ColumnLineReading reading = readColumnLine(line.bytes);
      EXPECT_EQ(reading.signs, column.substr(0, kLineSigns));
      ASSERT_TRUE(reading.pleno) << column;
      EXPECT_EQ(*reading.pleno, (LinePleno{column[kPlenoHomeAt], column[kPlenoAwayAt]}));
      const int hits = hitsCountedByHand(column, results);
      EXPECT_EQ(line.hits, hits) << column;
      ++expected[static_cast<std::size_t>(hits)];
      if (hits == app::kMaxHits && reading.pleno == pleno) ++especial;
    });
    EXPECT_EQ(index, development.count());
    ASSERT_GE(expected[app::kMaxHits], 1u);

    // The whole screen's tally of the same bytes, as a file.
    const auto file = app::ColumnFile::inMemory(bytes);
    const app::HitTally tally = app::scoreColumnFile(file, results);
    EXPECT_EQ(tally.total(), development.count());
    for (int hits = 0; hits <= app::kMaxHits; ++hits)
      EXPECT_EQ(tally.count(hits), expected[static_cast<std::size_t>(hits)]) << hits << " hits";
    const app::PrizeTally prizes = app::tallyPrizes(tally, *file, results, app::Pleno{pleno.home, pleno.away});
    EXPECT_EQ(prizes.count(app::PrizeCategory::Especial), especial);
    EXPECT_GE(especial, 1u);
  }
}

TEST(ColumnLineRoundTrip, TheLargestDevelopmentIsScoredWholeAsItStreams) {
  server::testing::Rows rows = server::testing::singles();
  for (std::size_t i = 0; i < kLineSigns; ++i) rows[i] = "1X2";
  const ColumnDevelopment development = developmentOf(rows, server::testing::entry("SM"));
  ASSERT_EQ(development.count(), server::kMaxColumns);

  // Streamed in the pieces the server answers with, never held whole.
  std::vector<char> piece(1u << 20);
  std::uint64_t offset = 0;
  const app::BlockReader read = [&]() -> std::string_view {
    const std::size_t n = development.write(offset, piece.data(), piece.size());
    offset += n;
    return {piece.data(), n};
  };
  app::ScrutinyResults results = app::noResults();
  for (std::size_t i = 0; i < kLineSigns; ++i) results.rows[i] = "1";
  std::array<std::uint64_t, app::kMaxHits + 1> counts{};
  std::uint64_t unusual = 0;
  app::scanColumns(read, app::ColumnScorer(results), [&](const app::ScannedLine& line) {
    ++counts[static_cast<std::size_t>(line.hits)];
    unusual += !line.usual;
  });
  EXPECT_EQ(offset, development.byteSize());
  EXPECT_EQ(unusual, 0u);
  // k of the 14 triples on "1", each other row on "X" or "2": C(14, k) 2^(14 - k).
  std::uint64_t choose = 1;
  for (int k = 0; k <= app::kMaxHits; ++k) {
    EXPECT_EQ(counts[static_cast<std::size_t>(k)], choose << (app::kMaxHits - k)) << k << " hits";
    choose = choose * static_cast<std::uint64_t>(app::kMaxHits - k) / static_cast<std::uint64_t>(k + 1);
  }
}

TEST(ColumnLineFormat, WrittenLinesReadBack) {
  const ColumnLine line{"1X21X21X21X21X", {'2', 'M'}};
  const std::string text = writeColumnLine(line);
  EXPECT_EQ(text, "1X21X21X21X21X2M");
  const ColumnLineReading reading = readColumnLine(text);
  EXPECT_EQ(reading.signs, line.signs);
  EXPECT_EQ(reading.pleno, line.pleno);
  EXPECT_TRUE(reading.usual);
  for (int row = 0; row < 16; ++row)
    EXPECT_EQ(text[linePositionOfRow(row)], row < 14 ? line.signs[static_cast<std::size_t>(row)]
                                                     : row == 14 ? line.pleno.home : line.pleno.away);
}

TEST(ColumnLineFormat, LinesOfOtherShapesKeepWhatTheyHave) {
  const struct {
    const char* label;
    std::string line;
    std::string signs;
    std::optional<LinePleno> pleno;
    bool usual;
  } cases[] = {
      {"empty", "", "", std::nullopt, false},
      {"signs only", "11111111111111", "11111111111111", std::nullopt, false},
      {"short", "1X2", "1X2", std::nullopt, false},
      {"one goal", "111111111111110", "11111111111111", std::nullopt, false},
      {"goal 3 is no value", "1111111111111130", "11111111111111", std::nullopt, true},
      {"lower-case m is no value", "11111111111111m0", "11111111111111", std::nullopt, true},
      {"carriage return kept", "11111111111111M1\r", "11111111111111", LinePleno{'M', '1'}, false},
      {"longer line", "11111111111111021X2", "11111111111111", LinePleno{'0', '2'}, false},
      {"any bytes as signs", std::string("a\0\xff", 3) + "xxxxxxxxxxx12", std::string("a\0\xff", 3) + "xxxxxxxxxxx",
       LinePleno{'1', '2'}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ColumnLineReading reading = readColumnLine(c.line);
    EXPECT_EQ(reading.signs, c.signs);
    EXPECT_EQ(reading.pleno, c.pleno);
    EXPECT_EQ(reading.usual, c.usual);
  }
}

}  // namespace
}  // namespace mg::wire
