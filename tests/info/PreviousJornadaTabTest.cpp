#include "tests/info/InfoFixture.h"

namespace mg::app::testing {
namespace {

std::string ultimaFull() {
  std::vector<std::string> entries;
  for (int k = 1; k <= 14; ++k) entries.push_back(std::to_string(k) + ";Real Madrid;Las Palmas;X");
  entries.push_back("xx;Celta;Eibar; 2-1 ");
  return listOf(entries);
}

std::string ultimaEsOf(int count) {
  std::vector<std::string> entries;
  for (int k = 1; k <= count; ++k) entries.push_back("Goles marcados " + std::to_string(k) + ";" + std::to_string(k) + " goles");
  return listOf(entries);
}

std::string proximaFull() {
  std::vector<std::string> pieces = {"JORNADA 18;29/12/2026"};
  for (int k = 1; k <= 15; ++k) pieces.push_back(std::to_string(k) + ".;Real Madrid - Betis");
  return listOf(pieces);
}

TEST_F(InfoScreenTest, PreviousJornadaWithFullData) {
  openWith({{"ultima", ultimaFull()}, {"ultimaEs", ultimaEsOf(7)}, {"proxima", proximaFull()}});
  press("J.Anterior");
  ASSERT_EQ(rows(), 1 + 15 + 8 + 18);
  EXPECT_EQ(rowHeight(1), 40);
  EXPECT_EQ(text(1, "title"), "  Resultados Jornada Anterior");
  EXPECT_EQ(cell(1, "title")->style().color, ui::Color::white());
  EXPECT_EQ(text(2, "number"), "1.  ");
  EXPECT_EQ(text(10, "number"), "9.  ");
  EXPECT_EQ(text(16, "number"), "15. ");
  EXPECT_EQ(text(2, "home"), "RealMadrid");
  EXPECT_EQ(text(2, "away"), "LasPalmas");
  EXPECT_EQ(text(16, "result"), "2-1");
  EXPECT_EQ(text(17, "label"), "Goles marcados 1  ");
  EXPECT_EQ(text(17, "value"), "1 goles");
  EXPECT_EQ(text(23, "label"), "Goles marcados 7  ");
  // The eighth entry is missing, and row 25 is the blank before the next jornada.
  EXPECT_TRUE(rowTexts(24).empty());
  EXPECT_TRUE(rowTexts(25).empty());
  EXPECT_EQ(text(26, "label"), "PRÓXIMA JORNADA 18  ");
  EXPECT_EQ(text(26, "value"), "29/12/2026");
  EXPECT_EQ(text(27, "label"), "1.  ");
  EXPECT_EQ(text(27, "value"), "Real Madrid - Betis");
  EXPECT_EQ(text(41, "label"), "15.  ");
  EXPECT_TRUE(rowTexts(42).empty());
}

TEST_F(InfoScreenTest, PreviousJornadaColumnsAndPairLayout) {
  openWith({{"ultima", ultimaFull()}, {"ultimaEs", ultimaEsOf(8)}, {"proxima", proximaFull()}});
  press("J.Anterior");
  auto* number = cell(2, "number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->style().align, ui::TextAlign::Right);
  EXPECT_EQ(number->style().wrapWidth, 65 - 2);
  EXPECT_EQ(cellX(2, "home"), 65);
  EXPECT_EQ(cellX(2, "away"), 169);
  EXPECT_EQ(cellX(2, "result"), 273);
  EXPECT_EQ(cell(2, "home")->style().font.size, 12);
  EXPECT_EQ(cell(17, "label")->style().align, ui::TextAlign::Right);
  EXPECT_EQ(cell(17, "label")->style().wrapWidth, 180);
  EXPECT_EQ(cellX(17, "value"), 185);
  // The eighth entry takes the wide layout.
  EXPECT_EQ(cellX(24, "label"), 15);
  EXPECT_EQ(text(24, "label"), "Goles marcados 8  ");
  EXPECT_EQ(cellX(27, "value"), 90);
}

// A team name that fills its column still ends short of the next one, so
// that it never reads as one word with the away team or the result
// ("DeportivoFuentelar2").
TEST_F(InfoScreenTest, TeamNamesKeepRoomBeforeTheNextColumn) {
  std::vector<std::string> entries;
  for (int k = 1; k <= 14; ++k) entries.push_back(std::to_string(k) + ";Deportivo Fuentelar;Deportivo Fuentelar;2");
  entries.push_back("15;Deportivo Fuentelar;Atlético Hontanares;4-1");
  openWith({{"ultima", listOf(entries)}});
  press("J.Anterior");
  for (int row : {2, 9, 16}) {
    auto* home = cell(row, "home");
    auto* away = cell(row, "away");
    auto* result = cell(row, "result");
    ASSERT_TRUE(home && away && result) << row;
    EXPECT_TRUE(text(row, "home").starts_with("Deportivo")) << text(row, "home");
    EXPECT_GE(away->worldBounds().left - home->worldBounds().right, 4) << row;
    EXPECT_GE(result->worldBounds().left - away->worldBounds().right, 4) << row;
  }
}

TEST_F(InfoScreenTest, NextJornadaTitleDateDoesNotRunUnderTheTitle) {
  openWith({{"proxima", proximaFull()}});
  press("J.Anterior");
  auto* title = cell(26, "label");
  auto* date = cell(26, "value");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(date, nullptr);
  const float titleEnd = title->x + title->lines().front().width;
  EXPECT_GE(date->x, titleEnd);
}

TEST_F(InfoScreenTest, ReopeningThePreviousJornadaTabKeepsTheNextJornadaRows) {
  openWith({{"ultima", ultimaFull()}, {"ultimaEs", ultimaEsOf(7)}, {"proxima", proximaFull()}});
  for (int i = 0; i < 2; ++i) {
    press("J.Anterior");
    EXPECT_EQ(rows(), 42);
    EXPECT_EQ(text(26, "label"), "PRÓXIMA JORNADA 18  ");
    EXPECT_EQ(text(27, "label"), "1.  ");
    press("Análisis");
  }
}

struct ProximaCase {
  const char* label;
  std::optional<std::string> proxima;
  int rows;
};

TEST_F(InfoScreenTest, NextJornadaBlockOnlyWhenAvailable) {
  const ProximaCase cases[] = {
      {"not available yet", "No disponible todavía", 24},
      {"inside a piece", "JORNADA 18;No disponible|", 24},
      {"absent", std::nullopt, 24},
      {"few pieces", "JORNADA 2;1/1/2027|", 42},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> fields{{"ultima", ultimaFull()}};
    if (c.proxima) fields["proxima"] = *c.proxima;
    openWith(fields);
    press("J.Anterior");
    EXPECT_EQ(rows(), c.rows) << c.label;
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.goTo("menu"));
    driver.scenes().removeHidden();
  }
}

TEST_F(InfoScreenTest, UnavailableResultsLeaveTheirRowsBlank) {
  openWith({{"ultima", "No disponible"}, {"ultimaEs", "No disponible|Unos;6|"}, {"proxima", "No disponible"}});
  press("J.Anterior");
  ASSERT_EQ(rows(), 24);
  EXPECT_EQ(text(1, "title"), "  Resultados Jornada Anterior");
  for (int row = 2; row <= 16; ++row) EXPECT_TRUE(rowTexts(row).empty()) << row;
  EXPECT_TRUE(rowTexts(17).empty());
  EXPECT_EQ(text(18, "label"), "Unos  ");
  EXPECT_EQ(text(18, "value"), "6");
}

TEST_F(InfoScreenTest, AResultEntryNotAvailableLeavesOnlyItsRowBlank) {
  openWith({{"ultima", "1;A;B;1|No disponible|3;C;D;2|"}});
  press("J.Anterior");
  EXPECT_EQ(text(2, "result"), "1");
  EXPECT_TRUE(rowTexts(3).empty());
  EXPECT_EQ(text(4, "number"), "3.  ");
  EXPECT_TRUE(rowTexts(5).empty());
}

TEST_F(InfoScreenTest, PreviousJornadaOfTheRealDocument) {
  open(realDocument());
  press("J.Anterior");
  ASSERT_EQ(rows(), 42);
  EXPECT_EQ(text(2, "home"), "AtléticoTorremar");
  EXPECT_EQ(text(16, "result"), "2-2");
  EXPECT_EQ(text(24, "label"), "Goleada  ");
  EXPECT_EQ(text(24, "value"), "Lomaverde 3-0 Real Miraflor");
  EXPECT_EQ(text(26, "label"), "PRÓXIMA JORNADA 18  ");
  EXPECT_EQ(text(41, "value"), "Lomaverde - Castromar");
}

}  // namespace
}  // namespace mg::app::testing
