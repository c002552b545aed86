#include "documents/BetTypeTable.h"

#include <gtest/gtest.h>

namespace mg::app {
namespace {

TEST(BetTypeTable, HeadingsAndBetTypesInOrder) {
  auto table = BetTypeTable::parse(
      R"({"reducidas":{"reducidas":"cab;Directas|Sencilla;14 signos;0,75€;SM|cab;Reducidas|Reducida 4T;4 triples al 9;9,00€;R-12-4-0|Condicionada;2 variantes;3,00€;C-11-2-1"}})");
  ASSERT_TRUE(table) << table.error;
  ASSERT_EQ(table->rows.size(), 5u);
  EXPECT_TRUE(table->skippedRows.empty());
  EXPECT_TRUE(table->rows[0].isHeading);
  EXPECT_EQ(table->rows[0].heading, "Directas");
  EXPECT_FALSE(table->rows[1].isHeading);
  EXPECT_EQ(table->rows[1].title, "Sencilla");
  EXPECT_EQ(table->rows[1].detail, "14 signos");
  EXPECT_EQ(table->rows[1].price, "0,75€");
  EXPECT_EQ(table->rows[1].code(), "SM-0,75€");
  EXPECT_EQ(table->rows[3].code(), "R-12-4-0-9,00€");
  EXPECT_EQ(table->rows[4].code(), "C-11-2-1-3,00€");
}

TEST(BetTypeTable, RowsOfFewerThanFourFieldsAreSkipped) {
  const auto table = BetTypeTable::fromText("cab;A|x;y;z|Uno;d;1€;SM|");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.skippedRows, (std::vector<int>{2, 4}));
  EXPECT_EQ(BetTypeTable::fromText("cab").rows.at(0).heading, "");
}

TEST(BetTypeTable, WrongShapesAreErrors) {
  const std::vector<std::string> texts = {
      "", "x", R"({"reducidas":"a;b;c;d"})", R"({"reducidas":{"reducidas":1}})", R"({"red":{}})", "[]",
      // Nested past what a server document may be.
      R"({"reducidas":{"reducidas":"cab;X","x":)" + std::string(40, '[') + std::string(40, ']') + "}}"};
  for (const auto& text : texts) {
    Decoded<BetTypeTable> table;
    EXPECT_NO_THROW(table = BetTypeTable::parse(text)) << text;
    EXPECT_FALSE(table) << text;
  }
}

}  // namespace
}  // namespace mg::app
