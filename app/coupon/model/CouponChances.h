#pragma once
// The chances of a coupon: with a probability for each sign of each match,
// how likely its best column is to reach each number of hits, and how many
// of its columns are expected to reach it.
//
// A coupon develops into every combination of one choice from each of its
// sign groups: a free row alone, with its marked signs, or the rows a
// reduced or conditioned bet develops together, with the bet's words over
// them. The matches are taken as independent, so the hits of the groups add
// up and the best column is the best choice of every group at once:
//   - best hits: the convolution of the groups' best-hit distributions;
//   - expected columns with k hits: the coefficient of x^k in the product of
//     the groups' polynomials, the sum over a group's choices of the product
//     over its rows of (p·x + 1 − p), p the chance of the choice's sign.
// A free row's best is a hit with the chance of its marked signs. A group of
// n rows is solved exactly over the 3^n outcomes of its matches: the
// distance from every outcome to the nearest choice comes from one
// distance-transform pass per row, so the cost does not grow with the
// number of choices.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/PrizeNames.h"

namespace mg::app {

inline constexpr int kChanceRows = 14;
inline constexpr int kSignsPerRow = 3;
// The largest group solved over its outcomes: 3^14 outcomes, 4.8 MB.
inline constexpr int kMaxGroupRows = kChanceRows;

// The chances of the signs 1, X and 2 of one match; they add up to 1.
using SignOdds = std::array<double, kSignsPerRow>;
using MatchOdds = std::array<SignOdds, kChanceRows>;

// The sign index of '1', 'X', '2' (0, 1, 2); -1 for any other character.
int signIndex(char sign);

// Rows developed together. Each choice holds one sign ('1', 'X', '2') for
// each of the group's rows, in the order of `rows` (0-based match rows).
struct SignGroup {
  std::vector<int> rows;
  std::vector<std::string> choices;
};

// The pleno al 15 of a coupon: how many combinations of goal values it
// marks, and the chance that one of them is the result.
struct PlenoChance {
  std::uint64_t combinations = 1;
  double right = 1.0 / 16;
};

inline constexpr int kHitCounts = kChanceRows + 1;  // 0 to 14

struct CouponChances {
  std::uint64_t columns = 0;
  // The chance that the best column has exactly k hits.
  std::array<double, kHitCounts> bestHits{};
  // The expected number of columns with exactly k hits.
  std::array<double, kHitCounts> expectedColumns{};
  // The chance of an Especial: a column with 14 hits and the pleno right.
  double especial = 0;
  double expectedEspecial = 0;

  // The chance that the coupon's best prize is in this category: for the
  // Especial its own chance; for the 1ª to 5ª the chance that the best
  // column has that many hits (the 1ª thus includes the Especial).
  double bestCategory(PrizeCategory category) const;
  double expectedInCategory(PrizeCategory category) const;
  // The chance of any prize at all: the best column has 10 hits or more.
  double anyPrize() const;
};

// Nothing unless every match row 0 to 13 is in exactly one group and every
// group has at least one choice, each of one sign '1', 'X' or '2' per row.
std::optional<CouponChances> couponChances(const MatchOdds& odds, const std::vector<SignGroup>& groups,
                                           const PlenoChance& pleno);

// Every sign of every match equally likely.
MatchOdds uniformOdds();

}  // namespace mg::app
