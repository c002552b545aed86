#pragma once
// The coupon's prediction: 16 texts, rows 1 to 14 the matches ("1X2" positions
// and an optional "R" reduction mark), rows 15 and 16 the goals of the two
// teams of match 15 ("01 2M" positions). The rules that work on it live in
// app/coupon/model; the app state and the settings record hold it.
#include <array>
#include <string>

namespace mg::app {

inline constexpr int kPredictionRows = 16;
inline constexpr int kMatchRows = 14;

struct Prediction {
  std::array<std::string, kPredictionRows> rows;

  // "***" for rows 1 to 14 and "****" for rows 15 and 16.
  static Prediction cleared();

  // Rows are numbered 1 to 16, as on the coupon.
  std::string& row(int n) { return rows.at(static_cast<std::size_t>(n - 1)); }
  const std::string& row(int n) const { return rows.at(static_cast<std::size_t>(n - 1)); }

  bool operator==(const Prediction&) const = default;
};

inline Prediction Prediction::cleared() {
  Prediction p;
  for (int n = 1; n <= kPredictionRows; ++n) p.row(n) = n <= kMatchRows ? "***" : "****";
  return p;
}

}  // namespace mg::app
