// The bet-type table red.json is the catalogue: each row's price is its
// column count times the column price, the app reads the table and prices
// the coupons as the server develops them, and the shipped copies are the
// generated table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/coupon/model/Price.h"
#include "documents/BetTypeTable.h"
#include "documents/DocumentName.h"
#include "server/admin/DocumentCheck.h"
#include "tests/columns/ColumnFixtures.h"

namespace mg::server {
namespace {

app::Prediction predictionOf(const testing::Rows& rows) {
  app::Prediction p;
  for (std::size_t i = 0; i < rows.size(); ++i) p.rows[i] = rows[i];
  return p;
}

// What the app charges for a coupon under a code, in cents.
long appCents(const std::string& code, const testing::Rows& rows) {
  const auto price = app::priceQuin(code, predictionOf(rows));
  EXPECT_TRUE(price) << code;
  return price ? std::lround(*price * 100) : -1;
}

TEST(Catalogue, EveryRowCostsItsColumnsTimesTheColumnPrice) {
  for (const BetEntry& bet : betCatalogue()) {
    SCOPED_TRACE(bet.code());
    const auto rows = testing::couponFor(bet);
    const auto development = ColumnDevelopment::plan(testing::order(bet, rows));
    ASSERT_TRUE(development);
    EXPECT_EQ(development->count(), bet.columns());
    EXPECT_EQ(bet.priceText(), priceTextForColumns(development->count()));
    EXPECT_NE(bet.detailField().find(" - " + std::to_string(bet.columns()) + " apuesta"), std::string::npos);
    EXPECT_EQ(appCents(bet.code(), rows), static_cast<long>(development->count()) * kColumnPriceCents);
  }
}

// Beyond the row's own multiples the app multiplies by 2 or 3 per further
// double or triple and by the goal values; the server's count must follow.
TEST(Catalogue, AppPriceFollowsTheColumnsWithFurtherMultiples) {
  for (const BetEntry& bet : betCatalogue()) {
    SCOPED_TRACE(bet.code());
    auto rows = testing::couponFor(bet);
    rows[12] = "1X2";
    rows[13] = "*X2";
    rows[14] = "01**";
    rows[15] = "*12M";
    const auto development = ColumnDevelopment::plan(testing::order(bet, rows));
    ASSERT_TRUE(development);
    EXPECT_EQ(development->count(), bet.columns() * 3 * 2 * 2 * 3);
    EXPECT_EQ(appCents(bet.code(), rows), static_cast<long>(development->count()) * kColumnPriceCents);
  }
}

TEST(Catalogue, TheAppReadsTheTableAndItsCodesFindTheirRows) {
  const auto table = app::BetTypeTable::parse(betTypeTableJson());
  ASSERT_TRUE(table.value) << table.error;
  EXPECT_TRUE(table.value->skippedRows.empty());
  std::size_t betRows = 0, headings = 0;
  for (const auto& row : table.value->rows) {
    if (row.isHeading) {
      ++headings;
      continue;
    }
    SCOPED_TRACE(row.code());
    const BetEntry* bet = findBet(row.code());
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(row.price, bet->priceText());
    EXPECT_EQ(row.title, bet->title);
    ++betRows;
  }
  EXPECT_EQ(betRows, betCatalogue().size());
  EXPECT_EQ(headings, 4u);
  EXPECT_FALSE(checkDocument(betTypesDocument(), betTypeTableJson()).has_value());
}

std::string readSource(const std::string& relative) {
  const char* root = std::getenv("MG_SOURCE_DIR");
  const std::filesystem::path dir = root ? root : MG_SOURCE_DIR_FALLBACK;
  std::ifstream in(dir / relative, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(Catalogue, ShippedTablesAreTheGeneratedOne) {
  EXPECT_EQ(readSource("sample/red.json"), betTypeTableJson());
  EXPECT_EQ(readSource("app/resources/red.json"), betTypeTableJson());
}

}  // namespace
}  // namespace mg::server
