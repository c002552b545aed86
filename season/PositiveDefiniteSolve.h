#pragma once
// Solves a small dense system whose matrix is symmetric positive definite, by
// its Cholesky factor. The fit of the clubs' factors needs one such solve a
// round, of at most a few dozen unknowns a club pair.
#include <cstddef>
#include <vector>

namespace mg::season {

// Solves `matrix` x = `rhs` in place: `rhs` becomes x and the lower triangle
// of `matrix` (row-major, `size` by `size`) its Cholesky factor. Only the
// lower triangle is read. False, with both left in an unspecified state, when
// the matrix is not positive definite.
bool solvePositiveDefinite(std::vector<double>& matrix, std::vector<double>& rhs, std::size_t size);

}  // namespace mg::season
