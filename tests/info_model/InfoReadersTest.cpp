#include <gtest/gtest.h>

#include "app/info/model/TabLayout.h"
#include "documents/tabs/AnalysisTab.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/MatchTabs.h"
#include "documents/tabs/PreviousJornadaTab.h"
#include "documents/tabs/StandingsTab.h"

namespace mg::app {
namespace {

TEST(InfoList, EntriesAreThePiecesLessTheLast) {
  EXPECT_EQ(infoEntries("a;b|c;d|").size(), 2u);
  EXPECT_EQ(infoEntries("a;b|c;d").size(), 1u);  // no final "|": the last entry is lost
  EXPECT_TRUE(hasNoEntries("No disponible"));
  EXPECT_FALSE(hasNoEntries("x|"));
  const auto cells = tableCells("1;A|", 4);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"1", "A", "", ""}));
}

TEST(InfoList, SmallNumbersGetALeadingSpace) {
  const std::pair<const char*, const char*> cases[] = {{"7", " 7"}, {"12", "12"}, {"0", " 0"}, {"x", "x"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(smallNumber(in), out) << in;
}

TEST(Comentarios, PiecesWordCountAndRowHeight) {
  const auto comments = readComentarios("T:P:Q|Solo|");
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0].title, "T");
  EXPECT_EQ(comments[0].pieces, (std::vector<std::string>{"P", "Q"}));
  EXPECT_TRUE(comments[1].pieces.empty());
  EXPECT_EQ(commentShownText(3, comments[0], "L"), "3. T  L\nP Q ");
  EXPECT_EQ(commentShownText(3, comments[0], ""), "3. T  \nP Q ");
  // "3. T\nP Q ": three spaces, four words.
  EXPECT_EQ(commentWordCount(3, comments[0]), 4);
  const std::pair<int, int> heights[] = {{45, 118}, {46, 200}, {84, 200}, {85, 285}, {124, 285}, {125, 360}, {164, 360}};
  for (const auto& [words, height] : heights) EXPECT_EQ(commentRowHeight(words), height) << words;
  EXPECT_GT(commentRowHeight(200), 360);
  EXPECT_EQ(numjorLabel(std::string("1ª|2ª|"), 2), "2ª");
  EXPECT_EQ(numjorLabel(std::nullopt, 2), "");
}

TEST(MatchTabs, CellsAndSeasonLabels) {
  EXPECT_EQ(pronosticoCell(1, "7"), " 7");
  EXPECT_EQ(pronosticoCell(2, "Real Madrid"), "RealMadrid");
  EXPECT_EQ(historicoCell(10, "-"), "  -");
  EXPECT_EQ(historicoCell(4, "-"), "-");
  EXPECT_EQ(historicoSeasonLabels("", 2024, 6), (std::vector<std::string>{"18", "19", "20", "21", "22"}));
  EXPECT_EQ(historicoSeasonLabels("", 2025, 1).front(), "19");
  EXPECT_EQ(historicoSeasonLabels("05/12/2025", 2030, 1).back(), "24") << "the jornada's date comes first";
  EXPECT_EQ(historicoSeasonLabels("31/07/2025", 2030, 1).back(), "24");
  EXPECT_EQ(historicoSeasonLabels("30/06/2025", 2030, 1).back(), "23");
  // A date of another shape leaves the clock to tell.
  for (const char* odd : {"2025-12-05", "5/12/2025", "05/13/2025", "aa/bb/cccc", "Sábado"})
    EXPECT_EQ(historicoSeasonLabels(odd, 2024, 6).back(), "22") << odd;
}

TEST(AnalysisTab, NumbersConditionsAndRowPlan) {
  EXPECT_EQ(los5masNumber(" 7.- 1 "), " 7");
  EXPECT_EQ(los5masNumber("12.- X"), "12");
  EXPECT_EQ(los5masText("  Real Madrid "), "Real Madrid");
  EXPECT_EQ(conditionText("3"), " 3");
  EXPECT_EQ(conditionText("10"), "10");
  struct Row {
    int r;
    bool header;
    int ranking;
    bool headings;
    int condition;
  };
  const Row plan[] = {{1, true, 0, false, 0},  {2, false, 1, true, 0},   {3, false, 2, false, 1},
                      {5, false, 4, false, 3}, {6, false, 5, false, 0},  {7, true, 0, false, 0},
                      {8, false, 6, true, 0},  {9, false, 7, false, 4},  {12, false, 10, false, 0},
                      {13, true, 0, false, 0}, {15, false, 12, false, 7}, {18, false, 15, false, 0}};
  for (const Row& p : plan) {
    SCOPED_TRACE(p.r);
    const AnalysisRow row = analysisRow(p.r);
    EXPECT_EQ(row.header, p.header);
    EXPECT_EQ(row.rankingEntry, p.ranking);
    EXPECT_EQ(row.headings, p.headings);
    EXPECT_EQ(row.conditionEntry, p.condition);
  }
  EXPECT_EQ(analysisRow(7).title, "Los más duda");
}

TEST(StandingsTab, CellsShorteningAndSequenceLines) {
  EXPECT_EQ(generalCell(StandingsView::Primera, 1, "3"), " 3");
  EXPECT_EQ(generalCell(StandingsView::Primera, 2, "Real Madrid"), "  RealMadrid");
  EXPECT_EQ(generalCell(StandingsView::Segunda, 2, "Eibar"), " Eibar");
  EXPECT_EQ(generalCell(StandingsView::Primera, 9, "-"), "  -");
  EXPECT_EQ(shortenSequenceName(StandingsView::Secuencias, "Athletic Bilbao"), "Ath.Bilbao");
  EXPECT_EQ(shortenSequenceName(StandingsView::Secuencias2, "Athletic Bilbao"), "Ath.Bilbao");
  EXPECT_EQ(shortenSequenceName(StandingsView::Secuencias, "Real Sociedad"), "R.Sociedad");
  EXPECT_EQ(shortenSequenceName(StandingsView::Secuencias2, "Real Sociedad"), "Real Sociedad");
  EXPECT_EQ(shortenSequenceName(StandingsView::Secuencias, "Deportivo La Coruña"), "Deportivo ");

  auto entryOf = [](int matches) {
    std::string e = "Club";
    for (int i = 0; i < matches; ++i) e += ";G;J" + std::to_string(i + 1) + " 1-0";
    return e;
  };
  for (const auto& [view, matches, perLine] :
       {std::tuple{StandingsView::Secuencias, 38, 19}, std::tuple{StandingsView::Secuencias2, 42, 21}}) {
    const auto letters = sequenceLetters(view, entryOf(matches));
    ASSERT_EQ(static_cast<int>(letters.size()), matches);
    int first = 0;
    for (const auto& l : letters) first += l.secondLine ? 0 : 1;
    EXPECT_EQ(first, perLine);
    EXPECT_EQ(letters.front().result, "J1 1-0");
    EXPECT_EQ(letters[static_cast<std::size_t>(perLine)].column, 2);
  }
}

TEST(PreviousJornadaTab, RowsPairsAndNextJornada) {
  std::string ultima;
  for (int k = 1; k <= 15; ++k) ultima += k == 2 ? "No disponible|" : std::to_string(k) + ";A;B;" + (k == 15 ? "2-1" : "1") + "|";
  EXPECT_EQ(ultimaRow(ultima, 9).number, "9.  ");
  EXPECT_EQ(ultimaRow(ultima, 15).number, "15. ");
  EXPECT_EQ(ultimaRow(ultima, 15).result, "2-1");
  EXPECT_TRUE(ultimaRow(ultima, 2).blank);
  EXPECT_TRUE(ultimaRow("No disponible", 1).blank);
  EXPECT_EQ(ultimaEsRow("Unos;6|Equis;5|", 2).value, "5");
  EXPECT_TRUE(ultimaEsRow("Unos;6|", 2).blank);
  EXPECT_FALSE(hasNextJornada("No disponible todavía"));
  EXPECT_EQ(proximaRow("JORNADA 5;01/09/2023|1.;A - B|", 1).label, "PRÓXIMA JORNADA 5");
  EXPECT_EQ(proximaRow("JORNADA 5;01/09/2023|1.;A - B|", 2).value, "A - B");
}

}  // namespace
}  // namespace mg::app
