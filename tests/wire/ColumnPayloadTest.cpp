// The "mgg" payload: the coupon the app writes for every row of the
// catalogue is the coupon the server reads and develops, up to the largest
// coupon served; what the reader refuses, it refuses with its own reason.
#include <gtest/gtest.h>

#include "app/data/Requests.h"
#include "common/Base64.h"
#include "common/wire/ColumnPayload.h"
#include "tests/columns/ColumnFixtures.h"

namespace mg::wire {
namespace {

using server::BetEntry;
using server::testing::Rows;

std::vector<std::string> asVector(const Rows& rows) { return {rows.begin(), rows.end()}; }

// What the app sends for a coupon, through its request plan.
std::string appPayload(const std::string& jornada, const std::string& code, const std::vector<std::string>& rows) {
  const auto plan = app::columnRequest(jornada, code, rows);
  return plan ? plan->argument : app::columnPayload(jornada, code, rows);
}

std::string developmentRefusal(const server::ColumnOrderReading& reading) {
  if (!reading.order) return reading.error;
  std::string why;
  return server::ColumnDevelopment::plan(*reading.order, &why) ? std::string() : why;
}

TEST(ColumnPayloadRoundTrip, EveryRowOfTheCatalogueIsReadAndDevelopedAsSent) {
  for (const BetEntry& bet : server::betCatalogue()) {
    SCOPED_TRACE(bet.code());
    const Rows rows = server::testing::couponFor(bet);
    const std::string payload = appPayload("8", bet.code(), asVector(rows));
    const auto reading = server::readColumnOrder(payload);
    ASSERT_TRUE(reading.order) << reading.error;
    EXPECT_EQ(reading.order->jornada, "8");
    EXPECT_EQ(reading.order->bet, &bet);
    EXPECT_EQ(reading.order->rows, rows);
    std::string why;
    const auto development = server::ColumnDevelopment::plan(*reading.order, &why);
    ASSERT_TRUE(development) << why;
    EXPECT_EQ(development->count(), bet.columns());
  }
}

TEST(ColumnPayloadRoundTrip, TheFullestCouponOfAnyCodeIsWithinTheLengthLimit) {
  // Every position marked, and the longest jornada: the most text a coupon can hold.
  for (const BetEntry& bet : server::betCatalogue()) {
    SCOPED_TRACE(bet.code());
    std::vector<std::string> rows(kSignRows, "1X2R");
    rows.push_back("012M");
    rows.push_back("012M");
    const std::string payload = appPayload("90", bet.code(), rows);
    EXPECT_LE(payload.size(), kMaxPayloadBytes);
    const auto reading = readColumnPayload(payload);
    ASSERT_TRUE(reading.payload) << reading.error;
    EXPECT_EQ(*reading.payload, (ColumnPayload{"90", bet.code(), rows}));
  }
}

TEST(ColumnPayloadRoundTrip, TheLargestCouponServedIsDevelopedAndOneMoreValueIsNot) {
  const std::string direct = server::testing::entry("SM").code();
  std::vector<std::string> rows(kSignRows, "1X2");
  rows.push_back("0***");
  rows.push_back("*1**");
  EXPECT_EQ(developmentRefusal(server::readColumnOrder(appPayload("90", direct, rows))), "");
  const auto largest = server::ColumnDevelopment::plan(*server::readColumnOrder(appPayload("90", direct, rows)).order);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->count(), server::kMaxColumns);

  rows[15] = "*12*";
  EXPECT_EQ(developmentRefusal(server::readColumnOrder(appPayload("90", direct, rows))),
            "Demasiadas columnas: el máximo es 4.782.969");
}

TEST(ColumnPayloadRoundTrip, WhatTheWriterTakesAndTheReaderRefuses) {
  const std::string code = server::testing::entry("SM").code();
  const std::vector<std::string> good = asVector(server::testing::singles());
  auto with = [&](std::size_t index, std::string row) {
    auto rows = good;
    rows[index] = std::move(row);
    return rows;
  };
  const struct {
    const char* label;
    std::string jornada;
    std::string code;
    std::vector<std::string> rows;
    std::string error;  // empty: read back as written
  } cases[] = {
      {"jornada 1", "1", code, good, ""},
      {"jornada 90", "90", code, good, ""},
      {"jornada 0", "0", code, good, "bad jornada in column payload"},
      {"jornada 91", "91", code, good, "bad jornada in column payload"},
      {"jornada with a leading zero", "07", code, good, "bad jornada in column payload"},
      {"empty jornada", "", code, good, "bad jornada in column payload"},
      // Its rows fall into the place of the filters: refused by its code.
      {"code holding the part separator", "8", "SM#0", good, "unknown bet type"},
      {"no-bet code", "8", "sd-sd", good, "unknown bet type"},
      {"code without its price", "8", "SM", good, "unknown bet type"},
      {"unknown code before a short coupon", "8", "Z-1", {good.begin(), good.end() - 1}, "unknown bet type"},
      {"no rows", "8", code, {}, "column payload needs 16 rows"},
      {"15 rows", "8", code, {good.begin(), good.end() - 1}, "column payload needs 16 rows"},
      {"17 rows", "8", code, with(15, "*1**-0***"), "column payload needs 16 rows"},
      {"empty sign row", "8", code, with(3, ""), "row 4 is not a marked coupon row"},
      {"goal row on a sign row", "8", code, with(13, "0***"), "row 14 is not a marked coupon row"},
      {"sign row on a goal row", "8", code, with(14, "1**"), "row 15 is not a marked coupon row"},
      {"reduced goal row", "8", code, with(15, "*1*R"), "row 16 is not a marked coupon row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto reading = server::readColumnOrder(appPayload(c.jornada, c.code, c.rows));
    EXPECT_EQ(reading.error, c.error);
    ASSERT_EQ(reading.order.has_value(), c.error.empty());
    if (reading.order) {
      EXPECT_EQ(reading.order->jornada, c.jornada);
      EXPECT_EQ(reading.order->bet->code(), c.code);
      EXPECT_EQ(asVector(reading.order->rows), c.rows);
    }
  }
}

TEST(ColumnPayloadReader, RefusesWhatIsNoPayloadBeforeDecodingIt) {
  const struct {
    const char* label;
    std::string payload;
    std::string error;
  } cases[] = {
      {"empty", "", "empty column payload"},
      {"one byte over the limit", std::string(kMaxPayloadBytes + 1, 'A'), "column payload too long"},
      {"not base64", "!!!!", "column payload is not base64"},
      {"unpadded", base64Encode("8#SM-0,75€#1**").substr(0, 10), "column payload is not base64"},
      {"two parts", base64Encode("8#SM-0,75€"), "column payload is not jornada#code#rows"},
      {"five parts", base64Encode("8#SM-0,75€#1**#x#y"), "column payload is not jornada#code#rows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto reading = readColumnPayload(c.payload);
    EXPECT_FALSE(reading.payload);
    EXPECT_EQ(reading.error, c.error);
  }
}

TEST(ColumnPayloadReader, TheLengthLimitIsOnTheBase64Text) {
  // "8#" code "#" and 65 bytes of rows: 384 decoded bytes are exactly
  // kMaxPayloadBytes of base64, one more byte is four more characters.
  std::vector<std::string> rows(kSignRows, "1**");
  rows.push_back("0***");
  rows.push_back("*1**");
  const auto payloadOf = [&](std::size_t decodedBytes) {
    return writeColumnPayload({"8", std::string(decodedBytes - 68, 'c'), rows});
  };
  const std::string atLimit = payloadOf(384);
  ASSERT_EQ(atLimit.size(), kMaxPayloadBytes);
  const auto reading = readColumnPayload(atLimit);
  EXPECT_TRUE(reading.payload) << reading.error;
  const std::string over = payloadOf(385);
  ASSERT_EQ(over.size(), kMaxPayloadBytes + 4);
  EXPECT_EQ(readColumnPayload(over).error, "column payload too long");
}

TEST(ColumnPayloadReader, TheDecodedTextHasTheSameLimit) {
  // Whatever the text reader takes must be a payload the base64 reader
  // takes too: the app's writer turns it into one, and the server reads that.
  std::vector<std::string> rows(kSignRows, "1**");
  rows.push_back("0***");
  rows.push_back("*1**");
  for (const std::size_t bytes : {kMaxPayloadTextBytes, kMaxPayloadTextBytes + 1, kMaxPayloadTextBytes + 3}) {
    SCOPED_TRACE(bytes);
    const ColumnPayload payload{"8", std::string(bytes - 68, 'c'), rows};
    const std::string text = base64Decode(writeColumnPayload(payload)).value();
    ASSERT_EQ(text.size(), bytes);
    const auto fromText = readColumnPayloadText(text);
    const auto fromBase64 = readColumnPayload(writeColumnPayload(payload));
    EXPECT_EQ(fromText.payload.has_value(), fromBase64.payload.has_value());
    EXPECT_EQ(fromText.error, fromBase64.error);
    EXPECT_EQ(fromText.payload.has_value(), bytes <= kMaxPayloadTextBytes);
  }
}

TEST(ColumnPayloadReader, RowForms) {
  const struct {
    const char* row;
    bool sign, goal;
  } cases[] = {
      {"1**", true, false},   {"*X*", true, false},  {"**2", true, false},   {"1X2", true, false},
      {"1X2R", true, false},  {"1**R", true, false}, {"***", false, false},  {"***R", false, false},
      {"X**", false, false},  {"*x*", false, false}, {"1X2RR", false, false}, {"1X2Q", false, false},
      {"1*", false, false},   {"", false, false},    {"0***", false, true},  {"*12M", false, true},
      {"012M", false, true},  {"****", false, false}, {"1***", false, false}, {"0**R", false, false},
      {"0**", false, false},  {"012MM", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSignRow(c.row), c.sign) << c.row;
    EXPECT_EQ(isGoalRow(c.row), c.goal) << c.row;
  }
  EXPECT_FALSE(isSignRow(std::string("1*\0", 3)));
}

}  // namespace
}  // namespace mg::wire
