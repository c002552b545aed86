#include "common/bets/FilteredBest.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace mg::bets {
namespace {

struct Walk {
  const FilteredCoupon& coupon;
  const RowMarks& marks;
  const std::array<std::size_t, kFilterRows>& weight;  // 3^k for the k-th open row, 0 for a fixed one
  std::vector<std::uint8_t>& distance;

  void from(int row, int state, std::size_t code) const {
    if (row == kFilterRows) {
      distance[code] = 0;
      return;
    }
    for (int sign = 0; sign < 3; ++sign) {
      const int next = coupon.next(row, state, sign);
      if (next < 0 || coupon.completions(row + 1, next) == 0) continue;
      from(row + 1, next, code + weight[static_cast<std::size_t>(row)] * static_cast<std::size_t>(sign));
    }
  }
};

// The chance of every outcome of the open rows, outcome k read in base 3
// with the first open row as its lowest digit.
std::vector<double> outcomeChances(const std::vector<std::array<double, 3>>& rows) {
  std::vector<double> out{1.0};
  for (const auto& p : rows) {
    std::vector<double> next(out.size() * 3);
    for (std::size_t s = 0; s < 3; ++s)
      for (std::size_t k = 0; k < out.size(); ++k) next[k + s * out.size()] = out[k] * p[s];
    out = std::move(next);
  }
  return out;
}

}  // namespace

HitChances bestHits(const FilteredCoupon& coupon, const RowMarks& marks, const RowChances& chances) {
  HitChances best{};
  if (coupon.columns() == 0) return best;

  std::array<std::size_t, kFilterRows> weight{};
  std::vector<std::array<double, 3>> openRows;
  std::size_t outcomes = 1;
  // The fixed rows' hits: a product of (1 − p + p·x).
  HitChances fixed{1.0};
  int fixedCount = 0;
  for (std::size_t row = 0; row < kFilterRows; ++row) {
    if (std::popcount(marks[row]) > 1) {
      weight[row] = outcomes;
      outcomes *= 3;
      openRows.push_back(chances[row]);
      continue;
    }
    const int sign = std::countr_zero(static_cast<unsigned>(marks[row]));
    const double p = sign < 3 ? chances[row][static_cast<std::size_t>(sign)] : 0.0;
    ++fixedCount;
    for (int k = fixedCount; k >= 0; --k) {
      const auto n = static_cast<std::size_t>(k);
      fixed[n] = fixed[n] * (1 - p) + (k > 0 ? fixed[n - 1] * p : 0.0);
    }
  }

  const int open = static_cast<int>(openRows.size());
  std::vector<std::uint8_t> distance(outcomes, static_cast<std::uint8_t>(open));
  Walk{coupon, marks, weight, distance}.from(0, FilteredCoupon::kStart, 0);
  std::size_t stride = 1;
  for (int j = 0; j < open; ++j, stride *= 3) {
    for (std::size_t block = 0; block < outcomes; block += 3 * stride) {
      std::uint8_t* a = distance.data() + block;
      std::uint8_t* b = a + stride;
      std::uint8_t* c = b + stride;
      for (std::size_t k = 0; k < stride; ++k) {
        const auto near = static_cast<std::uint8_t>(std::min({a[k], b[k], c[k]}) + 1);
        a[k] = std::min(a[k], near);
        b[k] = std::min(b[k], near);
        c[k] = std::min(c[k], near);
      }
    }
  }
  std::vector<double> openBest(static_cast<std::size_t>(open) + 1, 0.0);
  // The outcome chances as the product of two halves, so no table of 3^n
  // chances is built.
  const auto half = openRows.begin() + open / 2;
  const std::vector<double> low = outcomeChances({openRows.begin(), half});
  const std::vector<double> high = outcomeChances({half, openRows.end()});
  std::size_t at = 0;
  for (const double h : high)
    for (const double l : low) openBest[static_cast<std::size_t>(open - distance[at++])] += h * l;

  for (std::size_t i = 0; i < openBest.size(); ++i)
    for (std::size_t j = 0; j <= static_cast<std::size_t>(fixedCount); ++j) best[i + j] += openBest[i] * fixed[j];
  return best;
}

}  // namespace mg::bets
