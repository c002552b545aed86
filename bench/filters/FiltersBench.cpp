// The count of a filter on fourteen triples, for filters from one condition
// to all seven, beside the brute-force count; and the development of the
// fourteen triples written whole, unfiltered and under a filter that keeps
// about half of the columns.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/bets/FilteredCoupon.h"
#include "server/columns/ColumnDevelopment.h"

namespace {

using mg::bets::ColumnFilters;
using mg::bets::Condition;

mg::bets::RowMarks fourteenTriples() {
  mg::bets::RowMarks marks;
  marks.fill(7);
  return marks;
}

ColumnFilters with(std::initializer_list<std::pair<Condition, std::pair<int, int>>> on) {
  ColumnFilters f;
  for (const auto& [c, r] : on) f[c] = {true, r.first, r.second};
  f.favourites = {0, 0, 1, 2, 0, 0, 2, 0, 1, 0, 0, 2, 0, 1};
  return f;
}

struct NamedFilter {
  const char* name;
  ColumnFilters filters;
};

const std::vector<NamedFilter>& filters() {
  static const std::vector<NamedFilter> all = {
      {"draws 3-6", with({{Condition::Draws, {3, 6}}})},
      {"changes 4-9", with({{Condition::Changes, {4, 9}}})},
      {"longest run 2-5", with({{Condition::LongestRun, {2, 5}}})},
      {"favourites 4-10", with({{Condition::Favourites, {4, 10}}})},
      {"typical four", with({{Condition::Draws, {3, 6}},
                             {Condition::Twos, {0, 4}},
                             {Condition::Changes, {4, 9}},
                             {Condition::Favourites, {8, 14}}})},
      // Every condition on with wide, two-sided ranges: the most states.
      {"all seven, wide", with({{Condition::Ones, {2, 11}},
                                {Condition::Draws, {2, 11}},
                                {Condition::Twos, {2, 11}},
                                {Condition::Variants, {3, 12}},
                                {Condition::Changes, {3, 12}},
                                {Condition::LongestRun, {2, 7}},
                                {Condition::Favourites, {2, 12}}})},
      {"all seven, middle", with({{Condition::Ones, {3, 8}},
                                  {Condition::Draws, {3, 8}},
                                  {Condition::Twos, {3, 8}},
                                  {Condition::Variants, {6, 11}},
                                  {Condition::Changes, {5, 11}},
                                  {Condition::LongestRun, {3, 5}},
                                  {Condition::Favourites, {4, 9}}})},
  };
  return all;
}

void Count(benchmark::State& state) {
  const NamedFilter& f = filters()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(f.name);
  const auto marks = fourteenTriples();
  std::uint64_t columns = 0;
  for (auto _ : state) {
    const mg::bets::FilteredCoupon coupon(marks, f.filters);
    columns = coupon.columns();
    benchmark::DoNotOptimize(columns);
  }
  state.counters["columns"] = static_cast<double>(columns);
  state.counters["states"] = static_cast<double>(mg::bets::FilteredCoupon(marks, f.filters).stateCount());
}
BENCHMARK(Count)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// What the sheet shows at once: the count and the winning column's
// survival chance under a forecast.
void CountAndSurvival(benchmark::State& state) {
  const NamedFilter& f = filters()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(f.name);
  const auto marks = fourteenTriples();
  mg::bets::RowChances chances{};
  for (std::size_t r = 0; r < chances.size(); ++r) {
    const double d = 0.01 * static_cast<double>(r);
    chances[r] = {0.5 - d, 0.3, 0.2 + d};
  }
  double survival = 0;
  for (auto _ : state) {
    const mg::bets::FilteredCoupon coupon(marks, f.filters);
    survival = coupon.survival(chances);
    benchmark::DoNotOptimize(survival);
  }
  state.counters["survival"] = survival;
}
BENCHMARK(CountAndSurvival)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The reference: every one of the 3^14 columns measured and compared.
void CountByBruteForce(benchmark::State& state) {
  const NamedFilter& f = filters()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(f.name);
  for (auto _ : state) {
    std::string column(14, '1');
    std::uint64_t kept = 0;
    for (std::uint32_t i = 0; i < 4782969; ++i) {
      std::uint32_t n = i;
      for (int r = 13; r >= 0; --r, n /= 3) column[static_cast<std::size_t>(r)] = "1X2"[n % 3];
      kept += mg::bets::keepsColumn(f.filters, column);
    }
    benchmark::DoNotOptimize(kept);
  }
}
BENCHMARK(CountByBruteForce)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);

// The development written whole, in the pieces the server sends.
void Develop(benchmark::State& state) {
  mg::server::ColumnOrder order;
  order.jornada = "21";
  order.bet = mg::server::findBet("SM-0,75€");
  for (int i = 0; i < 14; ++i) order.rows[static_cast<std::size_t>(i)] = "1X2";
  order.rows[14] = "0***";
  order.rows[15] = "*1**";
  if (state.range(0) == 1) {
    // About half of the columns: the changes 9 to 13 keep 55 %.
    order.filters = with({{Condition::Changes, {9, 13}}});
    state.SetLabel("changes 9-13");
  } else if (state.range(0) == 2) {
    // Four conditions keeping a little over half: 2,794,684 columns.
    order.filters = with({{Condition::Ones, {3, 7}},
                          {Condition::Draws, {3, 7}},
                          {Condition::Changes, {8, 13}},
                          {Condition::LongestRun, {1, 4}}});
    state.SetLabel("four conditions");
  } else {
    state.SetLabel("unfiltered");
  }
  const auto development = mg::server::ColumnDevelopment::plan(order);
  if (!development) {
    state.SkipWithError("no development");
    return;
  }
  constexpr std::size_t kPiece = 64 * 1024;
  std::vector<char> piece(kPiece);
  for (auto _ : state) {
    for (std::uint64_t at = 0; at < development->byteSize(); at += kPiece)
      benchmark::DoNotOptimize(development->write(at, piece.data(), kPiece));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * development->byteSize()));
  state.counters["columns"] = static_cast<double>(development->count());
}
BENCHMARK(Develop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
