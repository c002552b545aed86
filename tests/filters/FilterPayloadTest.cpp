// The filters in the "mgg" payload: written and read back whole, refused
// when they do not read, and kept within the payload limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Base64.h"
#include "common/wire/ColumnPayload.h"
#include "common/wire/FilterPart.h"

namespace mg::wire {
namespace {

using bets::Condition;

std::vector<std::string> rows() {
  std::vector<std::string> r(kSignRows, "1X2");
  r.push_back("0*2*");
  r.push_back("*1*M");
  return r;
}

bets::ColumnFilters everyCondition() {
  bets::ColumnFilters f;
  f[Condition::Ones] = {true, 2, 7};
  f[Condition::Draws] = {true, 3, 6};
  f[Condition::Twos] = {true, 0, 4};
  f[Condition::Variants] = {true, 5, 12};
  f[Condition::Changes] = {true, 4, 13};
  f[Condition::LongestRun] = {true, 1, 4};
  f[Condition::Favourites] = {true, 8, 14};
  f.favourites = {0, 1, 2, -1, 0, 0, 1, 2, 2, 1, 0, -1, 0, 1};
  return f;
}

TEST(FilterPayload, RoundTripsEveryConditionAndTheFavourites) {
  const ColumnPayload sent{"23", "SM-0,75€", rows(), everyCondition()};
  const std::string written = writeColumnPayload(sent);
  EXPECT_EQ(*base64Decode(written),
            "23#SM-0,75€#1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-0*2*-*1*M"
            "#U2-7,X3-6,D0-4,V5-12,C4-13,R1-4,F8-14:1X2*11X22X1*1X");
  const ColumnPayloadReading read = readColumnPayload(written);
  ASSERT_TRUE(read.payload) << read.error;
  EXPECT_EQ(*read.payload, sent);
  // The largest payload a filtered coupon can make stays within the limit.
  EXPECT_LE(written.size(), kMaxPayloadBytes);
}

TEST(FilterPayload, OneConditionWithoutFavourites) {
  bets::ColumnFilters f;
  f[Condition::Changes] = {true, 4, 9};
  EXPECT_EQ(writeFilterPart(f), "C4-9");
  const FilterPartReading read = readFilterPart("C4-9");
  ASSERT_TRUE(read.filters) << read.error;
  EXPECT_EQ(*read.filters, f);
}

TEST(FilterPayload, NoFiltersWritesTheThreePartsOfOld) {
  ColumnPayload sent{"23", "SM-0,75€", rows(), bets::ColumnFilters{}};
  const std::string text = *base64Decode(writeColumnPayload(sent));
  EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 2) << text;
  const ColumnPayloadReading read = readColumnPayload(writeColumnPayload(sent));
  ASSERT_TRUE(read.payload);
  EXPECT_FALSE(read.payload->filters);
}

TEST(FilterPayload, RefusesFiltersThatDoNotRead) {
  const struct {
    const char* label;
    const char* part;
  } cases[] = {
      {"empty", ""},
      {"unknown letter", "Q1-2"},
      {"no range", "X"},
      {"one end", "X3"},
      {"three ends", "X1-2-3"},
      {"not a number", "Xa-3"},
      {"negative", "X-1-3"},
      {"above the rows", "X0-15"},
      {"min above max", "X6-3"},
      {"changes past 13", "C0-14"},
      {"run of 0", "R0-4"},
      {"repeated", "X1-3,X2-4"},
      {"empty item", "X1-3,"},
      {"favourites missing", "F8-14"},
      {"favourites without F", "X1-3:1X2*11X22X1*1X"},
      {"13 favourites", "F8-14:1X2*11X22X1*1"},
      {"bad favourite", "F8-14:1X2*11X22X1*1x"},
      {"two lists", "F8-14:1X2*11X22X1*1X:1"},
      {"blank in a number", "X 1-3"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(readFilterPart(c.part).filters) << c.label;
    // The whole payload is refused too, with a message that does not echo it.
    const std::string text = std::string("23#SM-0,75€#1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-1X2-0***-0***#") + c.part;
    const ColumnPayloadReading read = readColumnPayload(base64Encode(text));
    EXPECT_FALSE(read.payload) << c.label;
    if (std::string_view(c.part).size() > 2) {
      EXPECT_EQ(read.error.find(c.part), std::string::npos) << c.label;
    }
  }
  // A fifth part is no payload.
  EXPECT_FALSE(readColumnPayloadText("23#SM#1**-1**-1**-1**-1**-1**-1**-1**-1**-1**-1**-1**-1**-1**-0***-0***#X1-3#").payload);
}

}  // namespace
}  // namespace mg::wire
