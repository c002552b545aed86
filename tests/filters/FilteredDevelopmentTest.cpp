// The server's filtered development against brute force: the unfiltered
// development of the same coupon with the dropped columns taken out, byte
// for byte, whole and in ranges that start and end anywhere.
#include <gtest/gtest.h>

#include <random>

#include "common/bets/FilterRule.h"
#include "server/columns/ColumnDevelopment.h"
#include "tests/columns/ColumnFixtures.h"

namespace mg::server {
namespace {

using bets::Condition;
using testing::Rows;

std::string bruteForce(const ColumnOrder& order) {
  ColumnOrder plain = order;
  plain.filters.reset();
  const auto all = ColumnDevelopment::plan(plain);
  std::string out;
  for (std::uint64_t i = 0; i < all->count(); ++i) {
    const std::string column = all->column(i);
    if (!bets::keepsColumn(*order.filters, std::string_view(column).substr(0, 14))) continue;
    if (!out.empty()) out += '\n';
    out += column;
  }
  return out;
}

Rows coupon(std::initializer_list<const char*> signRows, const char* home, const char* away) {
  Rows rows;
  std::size_t i = 0;
  for (const char* r : signRows) rows[i++] = r;
  rows[14] = home;
  rows[15] = away;
  return rows;
}

bets::ColumnFilters filters(std::initializer_list<std::pair<Condition, std::pair<int, int>>> on) {
  bets::ColumnFilters f;
  for (const auto& [c, range] : on) f[c] = {true, range.first, range.second};
  f.favourites = {0, 0, 1, 2, -1, 0, 2, 0, 1, 0, 0, 2, 0, 1};
  return f;
}

struct Case {
  const char* label;
  Rows rows;
  bets::ColumnFilters filters;
};

std::vector<Case> cases() {
  const Rows eightTriples = coupon({"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1**", "*X*", "**2",
                                    "1**", "1X*", "*X2"},
                                   "0*2*", "*1*M");
  const Rows elevenTriples = coupon({"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2",
                                     "1**", "*X*", "**2"},
                                    "0***", "*1**");
  return {
      {"draws", eightTriples, filters({{Condition::Draws, {3, 6}}})},
      {"changes and run", eightTriples, filters({{Condition::Changes, {4, 9}}, {Condition::LongestRun, {1, 3}}})},
      {"every condition", eightTriples,
       filters({{Condition::Ones, {2, 8}},
                {Condition::Draws, {2, 7}},
                {Condition::Twos, {1, 6}},
                {Condition::Variants, {5, 11}},
                {Condition::Changes, {5, 12}},
                {Condition::LongestRun, {2, 4}},
                {Condition::Favourites, {4, 10}}})},
      {"favourites at least", eightTriples, filters({{Condition::Favourites, {7, 14}}})},
      {"one column left", coupon({"1**", "1**", "1**", "1**", "1**", "1**", "1**", "1**", "1**", "1**", "1**", "1**",
                                  "1X*", "1X*"},
                                 "0***", "0***"),
       filters({{Condition::Draws, {2, 2}}})},
      {"eleven triples, half kept", elevenTriples, filters({{Condition::Changes, {8, 13}}})},
      {"eleven triples, few kept", elevenTriples,
       filters({{Condition::Draws, {4, 4}}, {Condition::Twos, {4, 5}}, {Condition::LongestRun, {1, 2}}})},
  };
}

TEST(FilteredDevelopment, EqualsTheUnfilteredDevelopmentWithTheDroppedColumnsTakenOut) {
  std::mt19937 rng(5);
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.label);
    ColumnOrder order = testing::order(testing::entry("SM"), c.rows);
    order.filters = c.filters;
    std::string why;
    const auto development = ColumnDevelopment::plan(order, &why);
    ASSERT_TRUE(development) << why;
    const std::string expected = bruteForce(order);
    ASSERT_EQ(development->byteSize(), expected.size());
    EXPECT_EQ(development->bytes(0, expected.size() + 40), expected);
    // Ranges of every kind of start and length, a line's middle included.
    std::uniform_int_distribution<std::uint64_t> offset(0, expected.size() - 1);
    std::uniform_int_distribution<std::size_t> length(1, 3000);
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t at = i < 20 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(i), expected.size() - 1) : offset(rng);
      const std::size_t n = length(rng);
      ASSERT_EQ(development->bytes(at, n), expected.substr(static_cast<std::size_t>(at), n)) << at << "+" << n;
    }
    EXPECT_EQ(development->column(development->count() - 1), expected.substr(expected.size() - 16));
    // The same rule counts it for the app.
    EXPECT_EQ(bets::judgeFilteredCoupon(order.bet->code(), order.rows, c.filters).columns, development->count());
  }
}

TEST(FilteredDevelopment, EveryDepthOfLaidOutRowsWritesTheSameBytes) {
  // The blocks' budget decides how many rows are walked and how many laid
  // out; from none laid out to all of them the bytes are the same.
  const Case c = cases()[5];
  ColumnOrder order = testing::order(testing::entry("SM"), c.rows);
  order.filters = c.filters;
  const std::string expected = bruteForce(order);
  const std::vector<std::string> goals{"01"};
  std::set<int> depths;
  for (std::uint64_t budget : {std::uint64_t{0}, std::uint64_t{2000}, std::uint64_t{60000}, std::uint64_t{600000},
                               std::uint64_t{1} << 30}) {
    const FilteredColumns columns(bets::couponMarks(c.rows), c.filters, goals, budget);
    depths.insert(columns.walkedRows());
    std::string out(expected.size() + 1, '?');
    columns.write(0, out.data(), out.size());
    out.pop_back();
    EXPECT_EQ(out, expected) << budget;
    std::string middle(1000, '?');
    columns.write(70001, middle.data(), middle.size());
    EXPECT_EQ(middle, expected.substr(70001, 1000)) << budget;
  }
  EXPECT_EQ(depths.size(), 5u) << *depths.begin() << " " << *depths.rbegin();
  EXPECT_TRUE(depths.contains(14));
  EXPECT_TRUE(depths.contains(0));
}

TEST(FilteredDevelopment, RefusesFiltersThatKeepNothingAndFiltersOnOtherBets) {
  ColumnOrder order = testing::order(testing::entry("SM"), testing::singles());
  order.filters = filters({{Condition::Draws, {1, 14}}});
  std::string why;
  EXPECT_FALSE(ColumnDevelopment::plan(order, &why));
  EXPECT_EQ(why, "Ninguna columna cumple los filtros");

  const BetEntry& reduced = betCatalogue()[10];
  ASSERT_NE(reduced.kind, BetKind::Direct);
  ColumnOrder other = testing::order(reduced, testing::couponFor(reduced));
  other.filters = filters({{Condition::Draws, {0, 14}}});
  EXPECT_FALSE(ColumnDevelopment::plan(other, &why));
  EXPECT_EQ(why, bets::kFiltersNeedDirectMessage);
}

TEST(FilteredDevelopment, APayloadWithFiltersIsDevelopedFiltered) {
  Rows rows = testing::singles();
  rows[0] = "1X2";
  rows[1] = "1X2";
  wire::ColumnPayload payload{"23", testing::entry("SM").code(), {rows.begin(), rows.end()}, filters({{Condition::Ones, {14, 14}}})};
  const ColumnOrderReading reading = readColumnOrder(wire::writeColumnPayload(payload));
  ASSERT_TRUE(reading.order) << reading.error;
  const auto development = ColumnDevelopment::plan(*reading.order);
  ASSERT_TRUE(development);
  EXPECT_EQ(development->count(), 1u);
  EXPECT_EQ(development->column(0), "1111111111111101");
}

}  // namespace
}  // namespace mg::server
