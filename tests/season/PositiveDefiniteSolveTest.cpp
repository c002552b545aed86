#include "season/PositiveDefiniteSolve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace mg::season {
namespace {

TEST(PositiveDefiniteSolve, SolvesKnownSystemsAndRefusesOthers) {
  struct Case {
    const char* label;
    std::vector<double> matrix;  // row-major; only the lower triangle is read
    std::vector<double> x;       // the answer, when there is one
    bool solvable;
  };
  const Case cases[] = {
      {"one unknown", {4}, {2.5}, true},
      {"diagonal", {2, 0, 0, 0, 5, 0, 0, 0, 10}, {1, -2, 0.5}, true},
      {"full, upper triangle left as garbage", {4, 99, 99, 2, 5, 99, 1, 3, 6}, {1, 2, 3}, true},
      // More unknowns than one run of the four-way sums, with their remainder.
      {"six unknowns",
       {6, 0, 0, 0, 0, 0, 1, 6, 0, 0, 0, 0, 1, 1, 6, 0, 0, 0, 1, 1, 1, 6, 0, 0, 1, 1, 1, 1, 6, 0, 1, 1, 1, 1, 1, 6},
       {1, -1, 2, -2, 3, -3},
       true},
      {"singular", {1, 1, 1, 1}, {}, false},
      {"indefinite", {1, 0, 0, -1}, {}, false},
      {"not a number", {1, 0, 0, std::numeric_limits<double>::quiet_NaN()}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::size_t n = c.solvable ? c.x.size() : 2;
    // The right-hand side from the lower triangle mirrored.
    auto at = [&](std::size_t i, std::size_t j) { return i >= j ? c.matrix[i * n + j] : c.matrix[j * n + i]; };
    std::vector<double> rhs(n, 0);
    if (c.solvable)
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) rhs[i] += at(i, j) * c.x[j];
    std::vector<double> matrix = c.matrix;
    ASSERT_EQ(solvePositiveDefinite(matrix, rhs, n), c.solvable);
    if (!c.solvable) continue;
    for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(rhs[i], c.x[i], 1e-12) << "unknown " << i;
  }
}

}  // namespace
}  // namespace mg::season
