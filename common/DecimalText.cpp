#include "common/DecimalText.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace mg {

std::optional<double> readDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // A stream reads a leading space, a "+" or a hex float too; only a plain
  // decimal is ours.
  const char first = text.front();
  if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return std::nullopt;
  }
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || !std::isfinite(value)) return std::nullopt;
  // Everything must have been read.
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

std::string writeGeneral(double value, int precision) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(precision < 1 ? 1 : precision > 17 ? 17 : precision);
  out << value;
  return out.str();
}

}  // namespace mg
