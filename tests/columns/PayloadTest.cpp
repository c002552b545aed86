// The "mgg" payload: good coupons are read, anything else is refused with a
// short reason and never reaches the development.
#include <gtest/gtest.h>

#include "tests/columns/ColumnFixtures.h"

namespace mg::server {
namespace {

using testing::payload;
using testing::Rows;
using testing::singles;

std::string code(const std::string& head) { return testing::entry(head).code(); }

TEST(ColumnPayload, ReadsTheCouponTheAppSends) {
  Rows rows = singles();
  rows[0] = "1X2R";
  rows[1] = "1X2R";
  rows[2] = "*X2R";
  rows[3] = "1*2R";
  rows[4] = "1*2";
  const auto reading = readColumnOrder(payload("23", code("R-13-4-0"), rows));
  ASSERT_TRUE(reading.order) << reading.error;
  EXPECT_EQ(reading.order->jornada, "23");
  EXPECT_EQ(reading.order->bet->codeHead, "R-13-4-0");
  EXPECT_EQ(reading.order->rows, rows);
}

TEST(ColumnPayload, RefusesHostileInput) {
  const std::string good = code("SM");
  const std::string rows = testing::joined(singles());
  auto text = [](const std::string& decoded) { return base64Encode(decoded); };
  auto withRow = [&](int index, const std::string& row) {
    Rows r = singles();
    r[static_cast<std::size_t>(index)] = row;
    return text("23#" + good + "#" + testing::joined(r));
  };
  const struct {
    const char* label;
    std::string payload;
  } cases[] = {
      {"empty", ""},
      {"not base64", "!!!!"},
      {"base64 without padding", text("23#" + good + "#" + rows).substr(0, 10)},
      {"far too long", std::string(4000, 'A')},
      {"no separators", text("23")},
      {"two parts", text("23#" + good)},
      {"four parts", text("23#" + good + "#" + rows + "#x")},
      {"jornada 0", text("0#" + good + "#" + rows)},
      {"jornada 91", text("91#" + good + "#" + rows)},
      {"jornada with leading zero", text("07#" + good + "#" + rows)},
      {"jornada with a blank", text(" 7#" + good + "#" + rows)},
      {"empty jornada", text("#" + good + "#" + rows)},
      {"unknown code", text("23#Z-1-1-1-1€#" + rows)},
      {"known head, another price", text("23#R-13-4-0-1,00€#" + rows)},
      {"head without its price", text("23#R-13-4-0#" + rows)},
      {"no-bet code", text("23#sd-sd#" + rows)},
      {"15 rows", text("23#" + good + "#" + rows.substr(0, rows.rfind('-')))},
      {"17 rows", text("23#" + good + "#" + rows + "-1**")},
      {"empty rows", text("23#" + good + "#")},
      {"unmarked row", withRow(0, "***")},
      {"sign in the wrong place", withRow(0, "X**")},
      {"lower-case x", withRow(0, "*x*")},
      {"two reduction marks", withRow(0, "1X2RR")},
      {"mark other than R", withRow(0, "1X2Q")},
      {"short sign row", withRow(0, "1*")},
      {"blank in a row", withRow(0, "1* ")},
      {"NUL in a row", withRow(0, std::string("1*\0", 3))},
      {"goal row of three", withRow(14, "0**")},
      {"unmarked goal row", withRow(15, "****")},
      {"reduced goal row", withRow(14, "0**R")},
      {"goal in the wrong place", withRow(14, "1***")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto reading = readColumnOrder(c.payload);
    EXPECT_FALSE(reading.order);
    EXPECT_FALSE(reading.error.empty());
    EXPECT_LT(reading.error.size(), 60u);
  }
}

TEST(ColumnPayload, CouponsThatDoNotFitTheirBetTypeAreNotDeveloped) {
  const auto planFor = [](const std::string& head, const Rows& rows) {
    const auto reading = readColumnOrder(payload("23", code(head), rows));
    EXPECT_TRUE(reading.order) << reading.error;
    std::string why;
    const bool planned = reading.order && ColumnDevelopment::plan(*reading.order, &why).has_value();
    return planned ? std::string() : why;
  };
  Rows threeReduced = singles();
  for (int i = 0; i < 3; ++i) threeReduced[static_cast<std::size_t>(i)] = "1X2R";
  Rows fourReducedOneSingle = threeReduced;
  fourReducedOneSingle[3] = "1X2R";
  fourReducedOneSingle[4] = "1**R";
  Rows fourReducedDoubles = singles();
  for (int i = 0; i < 4; ++i) fourReducedDoubles[static_cast<std::size_t>(i)] = "1X*R";
  Rows threeTriples = singles();
  for (int i = 0; i < 3; ++i) threeTriples[static_cast<std::size_t>(i)] = "1X2";

  EXPECT_NE(planFor("R-13-4-0", threeReduced), "");
  EXPECT_NE(planFor("R-13-4-0", fourReducedOneSingle), "");
  EXPECT_NE(planFor("R-13-4-0", fourReducedDoubles), "");
  EXPECT_NE(planFor("C-14-4-0", threeTriples), "");
  // The same rows under the bet types they fit.
  EXPECT_EQ(planFor("R-13-3-0", threeReduced), "");
  EXPECT_EQ(planFor("R-13-0-4", fourReducedDoubles), "");
}

}  // namespace
}  // namespace mg::server
