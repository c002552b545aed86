#include "app/coupon/model/Price.h"

#include <gtest/gtest.h>

#include "CouponFixtures.h"

namespace mg::app {
namespace {

using testing::singles;
using testing::with;

Prediction fourReducedTriples() {
  return with(singles(), {{1, "1X2R"}, {2, "1X2R"}, {3, "1X2R"}, {4, "1X2R"}});
}

TEST(PriceQuin, PricesOfEachKind) {
  struct Case {
    const char* label;
    const char* code;
    Prediction prediction;
    std::optional<double> price;
    const char* label_text;
  } cases[] = {
      {"direct, one column", "SM-0,75€", singles(), 0.75, "0.75€"},
      {"direct, two triples three doubles", "SM-0,75€",
       with(singles(), {{1, "1X2"}, {2, "1X2"}, {3, "1X*"}, {4, "*X2"}, {5, "1*2"}}), 54, "54€"},
      {"direct, four goals and two goals", "SM", with(singles(), {{15, "012M"}, {16, "01**"}}), 6, "6€"},
      {"direct, three goal values", "SM", with(singles(), {{15, "012*"}}), 2.25, "2.25€"},
      {"direct, one double", "SM", with(singles(), {{9, "1X*"}}), 1.5, "1.5€"},
      {"reduced, covered rows only", "R-12-4-0-9,00€", fourReducedTriples(), 9, "9€"},
      {"reduced, a further double", "R-12-4-0-9,00€", with(fourReducedTriples(), {{10, "*X2"}}), 18, "18€"},
      {"reduced, a fifth triple not reduced", "R-12-4-0-9,00€", with(fourReducedTriples(), {{10, "1X2"}}), 27, "27€"},
      {"reduced, fewer multiples than covered", "R-12-4-0-9,00€", singles(), 9, "9€"},
      {"reduced, goal values multiply too", "R-12-4-0-9,00€", with(fourReducedTriples(), {{16, "01**"}}), 18, "18€"},
      {"reduced, price with a point", "R-1-0-2-4.5", with(singles(), {{1, "1X*R"}, {2, "1X*R"}, {3, "1X*"}}), 9, "9€"},
      {"conditioned follows the reduced rule", "C-12-4-0-9,00€", with(fourReducedTriples(), {{10, "*X2"}}), 18, "18€"},
  };
  for (const auto& c : cases) {
    const auto price = priceQuin(c.code, c.prediction);
    ASSERT_EQ(price.has_value(), c.price.has_value()) << c.label;
    EXPECT_DOUBLE_EQ(*price, *c.price) << c.label;
    EXPECT_EQ(priceLabel(*price), c.label_text) << c.label;
  }
}

TEST(PriceQuin, NoPriceForCodesThatDoNotRead) {
  for (const char* code : {"sd-sd", "", "Q-1-2-3-4€", "R-12-4", "R-12-4-0", "R-12-x-0-9€", "R-12-4-0-abc",
                           "R-12-4-0-9,0,0€", "C-11-2-1", "C-11-2-y-3€", "R-12--0-9€", "R-12-4-0-€"})
    EXPECT_EQ(priceQuin(code, singles()), std::nullopt) << code;
}

TEST(PriceLabel, GeneralFormatWithFourteenDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.75, "0.75€"}, {1.5, "1.5€"},   {54, "54€"},           {0.1 + 0.2, "0.3€"},
      {1e20, "1e+20€"}, {1234567.891, "1234567.891€"}, {0, "0€"}, {3188646.0, "3188646€"},
  };
  for (const auto& c : cases) EXPECT_EQ(priceLabel(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace mg::app
