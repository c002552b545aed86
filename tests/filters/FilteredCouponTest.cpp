// The automaton's count, kept chance, survival and expected hits against
// brute force over every column, for a table of coupons and random filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

#include "common/bets/FilteredCoupon.h"
#include "tests/filters/FilterFixtures.h"

namespace mg::bets {
namespace {

using test::marksOf;

struct CouponCase {
  const char* label;
  std::array<const char*, kFilterRows> rows;
};

const CouponCase kCoupons[] = {
    {"ten triples first", {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1", "X", "2", "1"}},
    {"ten triples last", {"X", "X", "2", "1", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2"}},
    {"triples and doubles", {"1X2", "1X", "X2", "12", "1X2", "1", "1X2", "X", "1X2", "12", "1X2", "2", "1X", "1X2"}},
    {"one column", {"1", "1", "X", "2", "2", "1", "X", "X", "1", "2", "1", "1", "X", "2"}},
    {"doubles only", {"1X", "1X", "X2", "X2", "12", "12", "1X", "X2", "12", "1X", "X2", "1", "1", "1"}},
    {"repeated single signs", {"1", "1", "1", "1", "1", "1", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1", "1"}},
};

std::size_t signAt(const std::string& column, std::size_t row) {
  return column[row] == '1' ? 0 : column[row] == 'X' ? 1 : 2;
}

// Every column of a coupon measured once; each filter then only compares.
struct ColumnTable {
  std::vector<std::string> columns;
  std::vector<ColumnMeasures> measures;
  ColumnTable(const RowMarks& marks, const Favourites& favourites) {
    test::forEachColumn(marks, [&](const std::string& c) {
      columns.push_back(c);
      measures.push_back(measureColumn(c, favourites));
    });
  }
};

struct Reference {
  std::uint64_t columns = 0;
  double kept = 0, held = 0;
  HitChances expected{};
};

Reference bruteForce(const ColumnTable& table, const ColumnFilters& filters, const RowChances& chances,
                     bool withHits) {
  Reference ref;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const std::string& column = table.columns[i];
    double p = 1;
    for (std::size_t r = 0; r < kFilterRows; ++r) p *= chances[r][signAt(column, r)];
    ref.held += p;
    if (!keepsMeasures(filters, table.measures[i])) continue;
    ++ref.columns;
    ref.kept += p;
    if (!withHits) continue;
    // The hits of this column: a product of (1 − q + q·x) over its rows.
    HitChances poly{1.0};
    for (std::size_t r = 0; r < kFilterRows; ++r) {
      const double q = chances[r][signAt(column, r)];
      for (std::size_t k = r + 2; k-- > 0;) poly[k] = poly[k] * (1 - q) + (k > 0 ? poly[k - 1] * q : 0.0);
    }
    for (std::size_t k = 0; k < poly.size(); ++k) ref.expected[k] += poly[k];
  }
  return ref;
}

TEST(FilteredCoupon, CountsAndChancesEqualBruteForceOverRandomFilters) {
  std::mt19937 rng(20261231);
  for (const CouponCase& coupon : kCoupons) {
    SCOPED_TRACE(coupon.label);
    const RowMarks marks = marksOf(coupon.rows);
    Favourites favourites = favouritesOf(test::randomChances(rng));
    favourites[5] = -1;  // a row without a favourite
    const ColumnTable table(marks, favourites);
    int partial = 0;
    constexpr int kFilters = 40;
    for (int trial = 0; trial < kFilters; ++trial) {
      const RowChances chances = test::randomChances(rng);
      const ColumnFilters filters = test::randomFilters(rng, favourites);
      ASSERT_FALSE(filtersFault(filters)) << trial;
      const FilteredCoupon counted(marks, filters);
      const bool withHits = trial % 4 == 0;
      const Reference ref = bruteForce(table, filters, chances, withHits);
      SCOPED_TRACE(filtersLine(filters));
      ASSERT_EQ(counted.columns(), ref.columns);
      EXPECT_NEAR(counted.keptChance(chances), ref.kept, 1e-12);
      EXPECT_NEAR(counted.survival(chances), ref.kept / ref.held, 1e-12);
      if (withHits) {
        const HitChances expected = counted.expectedHits(chances);
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(expected[k], ref.expected[k], 1e-9) << k;
      }
      partial += ref.columns > 0 && ref.columns < table.columns.size();
    }
    // The random filters must exercise the interesting middle, not only
    // keep-all and keep-none (a coupon of one column has no middle).
    if (table.columns.size() > 1) {
      EXPECT_GE(partial, kFilters / 5);
    }
  }
}

// Every condition on at once, each with a two-sided range around the middle
// of its bounds, on random coupons of up to 3^10 columns: the filters that
// make the most states, whose rows are counted from remembered steps.
TEST(FilteredCoupon, EveryConditionOnEqualsBruteForceOnRandomCoupons) {
  std::mt19937 rng(20270101);
  constexpr int kCoupons = 8, kFilters = 30;
  int wide = 0;
  for (int n = 0; n < kCoupons; ++n) {
    // Ten triples and four rows of one or two signs, in random places.
    std::array<std::uint8_t, kFilterRows> pool{7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (std::size_t r = 10; r < kFilterRows; ++r) {
      static constexpr std::uint8_t kFew[] = {1, 2, 4, 3, 5, 6};
      pool[r] = kFew[std::uniform_int_distribution<std::size_t>(0, 5)(rng)];
    }
    std::shuffle(pool.begin(), pool.end(), rng);
    RowMarks marks{};
    std::copy(pool.begin(), pool.end(), marks.begin());
    Favourites favourites = favouritesOf(test::randomChances(rng));
    favourites[std::uniform_int_distribution<std::size_t>(0, kFilterRows - 1)(rng)] = -1;
    const ColumnTable table(marks, favourites);
    SCOPED_TRACE(n);
    for (int trial = 0; trial < kFilters; ++trial) {
      ColumnFilters filters;
      filters.favourites = favourites;
      for (Condition c : kConditions) {
        const int least = conditionLeast(c), most = conditionMost(c), middle = (least + most) / 2;
        const int lo = std::uniform_int_distribution<int>(least + 1, middle - 1)(rng);
        const int hi = std::uniform_int_distribution<int>(middle + 1, most - 1)(rng);
        filters[c] = {true, lo, hi};
      }
      ASSERT_FALSE(filtersFault(filters));
      const RowChances chances = test::randomChances(rng);
      const FilteredCoupon counted(marks, filters);
      const Reference ref = bruteForce(table, filters, chances, false);
      SCOPED_TRACE(filtersLine(filters));
      ASSERT_EQ(counted.columns(), ref.columns);
      EXPECT_NEAR(counted.survival(chances), ref.held > 0 ? ref.kept / ref.held : 0.0, 1e-12);
      std::size_t widest = 0;
      for (int row = 0; row <= kFilterRows; ++row) widest = std::max(widest, counted.states(row));
      wide += widest >= 300;
    }
  }
  // Most of these filters must reach rows of some hundreds of states, or
  // the test would not check the counting of large automata at all.
  EXPECT_GE(wide, kCoupons * kFilters / 2);
}

TEST(FilteredCoupon, EachConditionAloneEqualsBruteForce) {
  // One condition at a time over every range, on a coupon of eight triples
  // and three doubles, so no condition's bounds are checked only in company.
  const RowMarks marks = marksOf({"1X2", "1X", "1X2", "2", "1X2", "X2", "1X2", "1X2", "1", "1X2", "1X2", "12", "1X2", "1"});
  const Favourites favourites{0, 1, 2, 2, 1, -1, 0, 0, 0, 1, 2, 0, -1, 1};
  const ColumnTable table(marks, favourites);
  for (Condition c : kConditions)
    for (int lo = conditionLeast(c); lo <= conditionMost(c); ++lo)
      for (int hi = lo; hi <= conditionMost(c); ++hi) {
        ColumnFilters filters;
        filters.favourites = favourites;
        filters[c] = {true, lo, hi};
        std::uint64_t kept = 0;
        for (const ColumnMeasures& m : table.measures) kept += keepsMeasures(filters, m);
        ASSERT_EQ(FilteredCoupon(marks, filters).columns(), kept) << conditionName(c) << " " << lo << "-" << hi;
      }
}

// A count kept in a thread_local made before the thread's spare tables is
// destroyed after them when the thread ends; it must leave them alone.
TEST(FilteredCoupon, ACountOutlivingTheThreadsSpareTablesEndsCleanly) {
  const RowMarks big = marksOf({"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2"});
  const RowMarks small = marksOf({"1", "X", "2", "1", "X", "2", "1", "X", "2", "1", "X", "2", "1", "X"});
  ColumnFilters filters;
  filters[Condition::Draws] = {true, 3, 6};
  std::uint64_t kept = 0;
  std::thread worker([&] {
    thread_local std::optional<FilteredCoupon> late;  // made first, so destroyed last
    { FilteredCoupon first(small, filters); }         // the spares are made here
    late.emplace(big, filters);
    { FilteredCoupon refill(small, filters); }        // the spares hold tables again
    kept = late->columns();
  });
  worker.join();
  EXPECT_EQ(kept, FilteredCoupon(big, filters).columns());
}

TEST(FilteredCoupon, WithoutFiltersCountsEveryColumn) {
  const RowMarks marks = marksOf({"1X2", "1X", "1X2", "2", "1X2", "X2", "1X2", "1X2", "1", "1X2", "1X2", "12", "1X2", "1X2"});
  EXPECT_EQ(FilteredCoupon(marks, ColumnFilters{}).columns(), 19683u * 8u);
}

TEST(FilteredCoupon, MeasuresOfOneColumn) {
  const Favourites favourites{0, 0, 1, 2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // 1 1 X 2 2 2 2 1 X X 1 1 1 2
  const ColumnMeasures m = measureColumn("11X22221XX1112", favourites);
  EXPECT_EQ(m, (ColumnMeasures{6, 3, 5, 8, 6, 4, 8}));
}

// The full coupon of fourteen triples, 3^14 columns, once; too slow for the
// sanitizer build, so it runs in the release build only.
TEST(FilteredCoupon, FourteenTriplesEqualBruteForce) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "release build only";
#else
  RowMarks marks;
  marks.fill(7);
  std::mt19937 rng(14);
  const RowChances chances = test::randomChances(rng);
  const ColumnTable table(marks, favouritesOf(chances));
  for (int trial = 0; trial < 4; ++trial) {
    ColumnFilters filters = test::randomFilters(rng, favouritesOf(chances));
    filters[Condition::Draws] = {true, 3, 6};
    filters[Condition::Changes] = {true, 4, 10};
    const Reference ref = bruteForce(table, filters, chances, false);
    const FilteredCoupon counted(marks, filters);
    EXPECT_EQ(counted.columns(), ref.columns) << filtersLine(filters);
    EXPECT_NEAR(counted.survival(chances), ref.kept / ref.held, 1e-12);
  }
#endif
}

// Every condition on at once on fourteen triples, with ranges that leave
// many counts certain before the last rows and some that never are.
TEST(FilteredCoupon, FourteenTriplesUnderEveryConditionEqualBruteForce) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "release build only";
#else
  RowMarks marks;
  marks.fill(7);
  std::mt19937 rng(7);
  const RowChances chances = test::randomChances(rng);
  const ColumnTable table(marks, favouritesOf(chances));
  struct Ranges {
    std::array<std::pair<int, int>, kConditionCount> of;
  };
  const Ranges cases[] = {
      {{{{2, 11}, {2, 11}, {2, 11}, {3, 12}, {3, 12}, {2, 7}, {2, 12}}}},
      {{{{3, 8}, {3, 8}, {3, 8}, {6, 11}, {5, 11}, {3, 5}, {4, 9}}}},
      {{{{0, 14}, {0, 5}, {1, 14}, {0, 14}, {0, 13}, {1, 14}, {0, 14}}}},
      {{{{4, 4}, {0, 14}, {0, 14}, {0, 14}, {9, 13}, {1, 3}, {6, 14}}}},
  };
  for (const Ranges& c : cases) {
    ColumnFilters filters;
    filters.favourites = favouritesOf(chances);
    for (Condition k : kConditions) {
      const auto [lo, hi] = c.of[static_cast<std::size_t>(conditionIndex(k))];
      filters[k] = {true, lo, hi};
    }
    const Reference ref = bruteForce(table, filters, chances, false);
    const FilteredCoupon counted(marks, filters);
    EXPECT_EQ(counted.columns(), ref.columns) << filtersLine(filters);
    EXPECT_NEAR(counted.survival(chances), ref.kept / ref.held, 1e-12) << filtersLine(filters);
  }
#endif
}

}  // namespace
}  // namespace mg::bets
