#include "app/coupon/model/ChanceTexts.h"

#include <cmath>
#include <cstdio>

namespace mg::app {

namespace {

// The largest N written out; rarer events read as no chance.
constexpr double kLargestOdds = 1e18;

// Below this an expectation is written as a power of ten.
constexpr double kSmallestPlainExpected = 1e-4;

std::string withDecimalComma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

}  // namespace

std::string thousandsText(unsigned long long n) {
  std::string digits = std::to_string(n);
  std::string out;
  const std::size_t lead = digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (i + 3 - lead) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

namespace {

// From here an expectation is written whole: its decimals say nothing.
constexpr double kSmallestWholeExpected = 999.995;

std::string formatted(const char* format, int decimals, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, decimals, value);
  return text;
}

}  // namespace

std::string oddsText(double chance) {
  if (!(chance > 0) || 1 / chance > kLargestOdds) return "0 %";
  const auto n = static_cast<unsigned long long>(std::llround(1 / chance));
  return "1 entre " + thousandsText(n);
}

std::string percentText(double chance) {
  const double percent = chance * 100;
  return withDecimalComma(formatted("%.*f", percent < 10 ? 2 : 1, percent)) + " %";
}

std::string chanceText(double chance) {
  if (!(chance > 0)) return "0 %";
  return chance < kRareChance ? oddsText(chance) : percentText(chance);
}

// "10⁻⁷": the power of ten with a superscript exponent.
std::string powerOfTen(int exponent) {
  static const char* const kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = "10";
  if (exponent < 0) text += "⁻";
  for (char digit : std::to_string(exponent < 0 ? -exponent : exponent)) text += kSuperscripts[digit - '0'];
  return text;
}

std::string expectedText(double columns) {
  if (!(columns > 0)) return "0";
  if (columns >= kSmallestWholeExpected) return thousandsText(static_cast<unsigned long long>(std::llround(columns)));
  if (columns >= 1) return withDecimalComma(formatted("%.*f", 2, columns));
  int exponent = static_cast<int>(std::floor(std::log10(columns)));
  if (columns >= kSmallestPlainExpected) {
    // Two significant digits: as many decimals as the leading zeros need.
    return withDecimalComma(formatted("%.*f", 1 - exponent, columns));
  }
  // Rounding may carry the mantissa up to ten: 9,96·10⁻⁶ is 1,0·10⁻⁵.
  double mantissa = columns / std::pow(10.0, exponent);
  if (std::round(mantissa * 10) >= 100) {
    mantissa /= 10;
    ++exponent;
  }
  return withDecimalComma(formatted("%.*f", 1, mantissa)) + "·" + powerOfTen(exponent);
}

}  // namespace mg::app
