#include "season/Percentages.h"

#include <algorithm>
#include <cmath>

namespace mg::season {

char signLetter(int index) { return index == 0 ? '1' : index == 1 ? 'X' : '2'; }

std::array<int, 3> wholePercentages(const Outcome3& forecast) {
  const std::array<double, 3> raw = {forecast.home, forecast.draw, forecast.away};
  double total = raw[0] + raw[1] + raw[2];
  if (!(total > 0)) total = 1;
  std::array<int, 3> out{};
  std::array<double, 3> rest{};
  int sum = 0;
  for (int i = 0; i < 3; ++i) {
    const double scaled = std::max(0.0, raw[static_cast<std::size_t>(i)] / total * 100.0);
    out[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(scaled));
    rest[static_cast<std::size_t>(i)] = scaled - std::floor(scaled);
    sum += out[static_cast<std::size_t>(i)];
  }
  while (sum < 100) {
    const auto at = static_cast<std::size_t>(std::max_element(rest.begin(), rest.end()) - rest.begin());
    ++out[at];
    rest[at] = -1;
    ++sum;
  }
  return out;
}

ReferenceSigns referenceSigns(const std::array<int, 3>& p) {
  // Order of likelihood; ties go to the sign written first on the coupon.
  std::array<int, 3> order = {0, 1, 2};
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return p[static_cast<std::size_t>(a)] > p[static_cast<std::size_t>(b)]; });
  ReferenceSigns s;
  s.base = std::string(1, signLetter(order[0]));
  if (p[static_cast<std::size_t>(order[0])] >= 50) {
    s.logico = s.base;
  } else {
    const int lo = std::min(order[0], order[1]);
    const int hi = std::max(order[0], order[1]);
    s.logico = std::string(1, signLetter(lo)) + signLetter(hi);
  }
  s.sorpresa = std::string(1, signLetter(order[1]));
  s.bomba = std::string(1, signLetter(order[2]));
  return s;
}

}  // namespace mg::season
