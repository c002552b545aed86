// Decimal texts read and written the same on every build and in every locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>

#include "common/DecimalText.h"

namespace mg {
namespace {

TEST(DecimalText, ReadsWholeDecimalTexts) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"0", 0}, {"12", 12}, {"0.5", 0.5}, {".25", 0.25}, {"3.", 3}, {"-2.25", -2.25},
               {"1e3", 1000}, {"0.1", 0.1}, {"123456789.123456789", 123456789.123456789},
               {"4.94065645841246544e-324", 4.94065645841246544e-324}};
  for (const auto& c : cases) {
    auto v = readDecimal(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;  // correctly rounded: the same double as the compiler's
  }
}

TEST(DecimalText, RefusesAnythingButOneNumber) {
  for (const char* text : {"", " 1", "1 ", "+1", "1,5", "0x10", "1..2", "abc", "1e", "1e999", "inf", "nan", "--1", "."})
    EXPECT_FALSE(readDecimal(text).has_value()) << '"' << text << '"';
}

TEST(DecimalText, WritesAsPrintfGeneralFormat) {
  const double values[] = {0, 0.75, 3, 0.1 + 0.2, 1.5e20, 123456.789, 2.0 / 3.0, 1e-7, 1234567890123456.0, -42.5};
  for (double v : values) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.14g", v);
    EXPECT_EQ(writeGeneral(v, 14), expected) << v;
  }
  EXPECT_EQ(writeGeneral(0.3, 14), "0.3");
  EXPECT_EQ(writeGeneral(1.0 / 3.0, 3), "0.333");
}

// A decimal comma and thousands grouping, as a Spanish or German locale has.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(DecimalText, IgnoresTheProcessLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // What a stream in the global locale would write, to show the locale bites.
  std::ostringstream plain;
  plain << 1234.5;
  const std::string written = writeGeneral(1234.5, 14);
  const auto read = readDecimal("1234.5");
  const auto refused = readDecimal("1234,5");
  std::locale::global(previous);
  EXPECT_EQ(plain.str(), "1.234,5");
  EXPECT_EQ(written, "1234.5");
  EXPECT_EQ(read, 1234.5);
  EXPECT_FALSE(refused.has_value());
}

}  // namespace
}  // namespace mg
