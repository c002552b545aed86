// How the chances read: percentages for likely ones, "1 entre N" for rare.
#include <gtest/gtest.h>

#include "app/coupon/model/ChanceTexts.h"

namespace mg::app {
namespace {

struct TextCase {
  double value;
  const char* chance;    // chanceText
  const char* expected;  // expectedText
};

TEST(ChanceTexts, Table) {
  const TextCase cases[] = {
      {1, "100,0 %", "1,00"},
      {0.452, "45,2 %", "0,45"},
      {0.0347, "3,47 %", "0,035"},
      {0.01, "1,00 %", "0,010"},
      {0.0099, "1 entre 101", "0,0099"},
      {1.0 / 4782969, "1 entre 4.782.969", "2,1·10⁻⁷"},
      {0.0001, "1 entre 10.000", "0,00010"},
      {0.0000999, "1 entre 10.010", "1,0·10⁻⁴"},
      {0.00000999, "1 entre 100.100", "1,0·10⁻⁵"},
      {1.0 / 1000, "1 entre 1.000", "0,0010"},
      {1.0 / 299.4, "1 entre 299", "0,0033"},
      {0, "0 %", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chanceText(c.value), c.chance) << c.value;
    EXPECT_EQ(expectedText(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(oddsText(1), "1 entre 1");
  EXPECT_EQ(oddsText(1.0 / 123456), "1 entre 123.456");
  EXPECT_EQ(oddsText(1e-30), "0 %") << "beyond what a number of columns can be";
}

// Large expectations read as the app writes big numbers elsewhere.
TEST(ChanceTexts, LargeExpectationsAreWholeWithThousandDots) {
  const struct {
    double columns;
    const char* text;
  } cases[] = {
      {16016, "16.016"},       {4782969, "4.782.969"}, {1000, "1.000"}, {999.996, "1.000"},
      {999.99, "999,99"},      {45.2, "45,20"},        {1, "1,00"},     {123456.4, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(expectedText(c.columns), c.text) << c.columns;
  EXPECT_EQ(thousandsText(0), "0");
  EXPECT_EQ(thousandsText(999), "999");
  EXPECT_EQ(thousandsText(1000000), "1.000.000");
}

}  // namespace
}  // namespace mg::app
