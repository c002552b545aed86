#include "tests/info/InfoFixture.h"

#include <ctime>

namespace mg::app::testing {
namespace {

// A comment of title T and one text piece of `words` words: its counting
// text "1. T\n" + piece + " " has words + 1 spaces.
std::string commentOfSpaces(int spaces) {
  std::string piece = "w";
  for (int i = 0; i < spaces - 2; ++i) piece += " w";
  return "T:" + piece;
}

struct HeightCase {
  const char* label;
  int spaces;  // in the counting text
  float height;
};

TEST_F(InfoScreenTest, CommentRowHeightFollowsItsWordCount) {
  const HeightCase cases[] = {
      {"45 words", 44, 118}, {"46 words", 45, 200}, {"84 words", 83, 200},  {"85 words", 84, 285},
      {"124 words", 123, 285}, {"125 words", 124, 360}, {"164 words", 163, 360},
  };
  std::vector<std::string> entries;
  for (const auto& c : cases) entries.push_back(commentOfSpaces(c.spaces));
  openWith({{"comentarios", listOf(entries)}});
  press("Comentarios");
  ASSERT_EQ(rows(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(rowHeight(static_cast<int>(i) + 1), cases[i].height) << cases[i].label;
}

TEST_F(InfoScreenTest, AVeryLongCommentGetsARowThatHoldsItsWholeText) {
  openWith({{"comentarios", listOf({commentOfSpaces(600)})}});
  press("Comentarios");
  ASSERT_EQ(rows(), 1);
  auto* comment = cell(1, "comment");
  ASSERT_NE(comment, nullptr);
  EXPECT_GE(rowHeight(1), comment->height());
  EXPECT_GE(rowHeight(1), 360);
}

TEST_F(InfoScreenTest, ACommentOfFewLongWordsStillFitsItsRow) {
  const std::string word(120, 'a');
  openWith({{"comentarios", listOf({"T:" + word + " " + word + " " + word})}});
  press("Comentarios");
  auto* comment = cell(1, "comment");
  ASSERT_NE(comment, nullptr);
  EXPECT_GT(comment->height(), 118);
  EXPECT_GE(rowHeight(1), comment->height());
}

TEST_F(InfoScreenTest, CommentShowsNumberTitleLabelAndItsPiecesJoinedBySpaces) {
  openWith({{"comentarios", listOf({"A:a", "B:b", "T:P:Q"})}, {"numjor", listOf({"x", "y", "L"})}});
  press("Comentarios");
  EXPECT_EQ(text(3, "comment"), "3. T  L\nP Q ");
  EXPECT_EQ(text(1, "comment"), "1. A  x\na ");
}

TEST_F(InfoScreenTest, CommentWithoutNumjorEndsItsTitleWithTwoSpaces) {
  openWith({{"comentarios", listOf({"Real Madrid - Betis:Texto  con espacios", "Solo título"})}});
  press("Comentarios");
  EXPECT_EQ(text(1, "comment"), "1. Real Madrid - Betis  \nTexto  con espacios ");
  // An entry without ":" is a title with no text.
  EXPECT_EQ(text(2, "comment"), "2. Solo título  \n");
}

TEST_F(InfoScreenTest, CommentTableStartsInsetAndWrapsAtTheScreenWidth) {
  openWith({{"comentarios", listOf({"T:texto"})}});
  press("Comentarios");
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->worldBounds().left, 3);
  EXPECT_EQ(table()->worldBounds().width(), 317);
  EXPECT_EQ(table()->worldBounds().top, 90);
  auto* comment = cell(1, "comment");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->style().wrapWidth, 316);
  EXPECT_EQ(comment->style().font.size, 14);
  EXPECT_EQ(comment->style().color, ui::Color::black());
}

TEST_F(InfoScreenTest, CommentsWithoutAnyBarShowTheEmptyState) {
  openWith({{"comentarios", "No disponible"}});
  press("Comentarios");
  EXPECT_EQ(table(), nullptr);
  EXPECT_NE(driver.findText("No disponible todavía"), nullptr);
}

std::string forecastEntry(const std::string& number, const std::string& home = "Real Madrid",
                          const std::string& away = "Betis") {
  return number + ";" + home + ";" + away + "; a ;45;30;25; b ;1;1X;X;2;extra";
}

TEST_F(InfoScreenTest, ForecastShowsTwelveColumnsSpacesRemovedAndSmallNumbers) {
  openWith({{"jornada", "17"}, {"analisis", listOf({forecastEntry("7"), forecastEntry("12", "Las Palmas")})}});
  press("Pronóstico");
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(text(1, "title"), "  Jornada 17");
  EXPECT_EQ(text(2, "c1"), " 7");
  EXPECT_EQ(text(3, "c1"), "12");
  EXPECT_EQ(text(2, "c2"), "RealMadrid");
  EXPECT_EQ(text(3, "c2"), "LasPalmas");
  EXPECT_EQ(text(2, "c4"), "a");
  EXPECT_EQ(text(2, "c8"), "b");
  EXPECT_EQ(text(2, "c10"), "1X");
  EXPECT_EQ(text(2, "c12"), "2");
  EXPECT_EQ(text(2, "c13"), "<none>");
  // Columns 16, 68, 68, 4, 20, 20, 20, 6, 29, 31, 19, 19.
  const std::pair<const char*, float> starts[] = {{"c2", 16},  {"c3", 84},  {"c5", 156}, {"c8", 216},
                                                  {"c9", 222}, {"c11", 282}, {"c12", 301}};
  for (const auto& [name, x] : starts) EXPECT_EQ(cellX(2, name), x) << name;
  // Each cell's box is its column less the gap before the next one.
  EXPECT_EQ(cell(2, "c2")->style().wrapWidth, 68 - 2);
  EXPECT_EQ(rowHeight(1), 40);
  EXPECT_EQ(rowHeight(2), 30);
}

TEST_F(InfoScreenTest, ForecastEntryWithFewerFieldsLeavesItsColumnsEmpty) {
  openWith({{"analisis", listOf({"3;Celta"})}});
  press("Pronóstico");
  EXPECT_EQ(text(2, "c2"), "Celta");
  EXPECT_EQ(text(2, "c3"), "");
  EXPECT_EQ(text(2, "c12"), "");
}

TEST_F(InfoScreenTest, ForecastLegendLabelOpensTheMeaningsAlert) {
  openWith({{"jornada", "5"}, {"analisis", listOf({forecastEntry("1")})}});
  press("Pronóstico");
  auto* bm = table()->findText("BM");
  ASSERT_NE(bm, nullptr);
  ASSERT_TRUE(driver.tap(bm));
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Significado");
  EXPECT_EQ(driver.alertText(), "% = Probabilidad\nB = Base\nL = Lógico\nS = Sorpresa\nBM = Bomba");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  EXPECT_FALSE(driver.alertOpen());
}

TEST_F(InfoScreenTest, ForecastLegendOpensOnlyWhenTheTouchEnds) {
  openWith({{"analisis", listOf({forecastEntry("1")})}});
  press("Pronóstico");
  auto* label = table()->findText("1%");
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(driver.touch(label, ui::TouchPhase::Began));
  EXPECT_FALSE(driver.alertOpen());
  ASSERT_TRUE(driver.touch(label, ui::TouchPhase::Ended));
  EXPECT_TRUE(driver.alertOpen());
}

TEST_F(InfoScreenTest, TouchingAForecastRowDoesNothing) {
  openWith({{"analisis", listOf({forecastEntry("1")})}});
  press("Pronóstico");
  ASSERT_TRUE(driver.tap(cell(2, "c2")));
  ASSERT_TRUE(driver.tap(cell(2, "c9")));
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(contentCount(), 1u);
}

struct HeaderOnlyCase {
  const char* tab;
  const char* field;
};

TEST_F(InfoScreenTest, ListsWithoutABarShowOnlyTheHeaderRow) {
  const HeaderOnlyCase cases[] = {{"Pronóstico", "analisis"}, {"Horarios", "horario"}, {"Histórico", "ultimas5"}};
  for (const auto& c : cases) {
    openWith({{"jornada", "3"}, {c.field, "1;Real Madrid - Betis"}});
    press(c.tab);
    EXPECT_EQ(rows(), 1) << c.tab;
    EXPECT_EQ(text(1, "title"), "  Jornada 3") << c.tab;
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.goTo("menu"));
    driver.scenes().removeHidden();
  }
}

TEST_F(InfoScreenTest, TimetableShowsWeekdaysAndTheDayOfEachMatch) {
  openWith({{"jornada", "9"}, {"horario", listOf({"4;Real Madrid - Betis;x;;;;;;21:00;", "10;Celta - Eibar;;;;;;;;12:00"})}});
  press("Horarios");
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(text(1, "title"), "  Jornada 9");
  // The title keeps clear of the weekday labels.
  EXPECT_EQ(cell(1, "title")->style().wrapWidth, 120 - 2);
  std::vector<std::string> days;
  for (auto* n : table()->rowView(1)->findAllByName("weekday")) days.push_back(static_cast<ui::Text*>(n)->text());
  std::sort(days.begin(), days.end());
  std::vector<std::string> expected = {"  L", "  M", "  X", "  J", "  V", "  S", "  D"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(days, expected);
  EXPECT_EQ(text(2, "c1"), " 4");
  EXPECT_EQ(text(3, "c1"), "10");
  EXPECT_EQ(text(2, "c2"), "RealMadrid-Betis");
  EXPECT_EQ(text(2, "c9"), "21:00");
  EXPECT_EQ(cellX(2, "c9"), 16 + 120 + 0 + 26 * 4 + 25);
  // Column 3 has no width: it starts where column 4 does.
  EXPECT_EQ(cellX(2, "c3"), cellX(2, "c4"));
  EXPECT_EQ(cell(2, "c2")->style().font.size, 12);
  // Every day column is drawn at one size, at most 10, at which a time fits.
  const float daySize = cell(2, "c9")->style().font.size;
  EXPECT_LE(daySize, 10);
  for (const char* day : {"c4", "c5", "c6", "c7", "c8", "c10"}) {
    EXPECT_EQ(cell(2, day)->style().font.size, daySize) << day;
    EXPECT_EQ(cell(3, day)->style().font.size, daySize) << day;
  }
  EXPECT_EQ(cell(2, "c9")->lines().size(), 1u);
  EXPECT_LE(cell(2, "c9")->lines().front().width, 26 - 2);
}

TEST_F(InfoScreenTest, TheLastColumnStaysInsideTheScreen) {
  openWith({{"horario", listOf({"1;A - B;;;;;;;;21:00"})}});
  press("Horarios");
  auto* sunday = cell(2, "c10");
  ASSERT_NE(sunday, nullptr);
  EXPECT_LE(sunday->worldBounds().right, 320.01f);
  EXPECT_GE(sunday->x, 16 + 120 + 26 * 4 + 25 + 26 - 12);
}

TEST_F(InfoScreenTest, ALongMatchStopsBeforeTheTimeOfItsDay) {
  openWith({{"horario", listOf({"1;Atlético Cabezuela - Deportivo Lagunilla;;21:00;;;;;;", "2;Celta - Eibar;;21:00;;;;;;"})}});
  press("Horarios");
  EXPECT_LE(cell(2, "c2")->worldBounds().right, cellX(2, "c4"));
  EXPECT_EQ(text(2, "c9"), "");
  // A short one is whole, and drawn at the same size as the long one: a
  // column never mixes sizes.
  EXPECT_EQ(text(3, "c2"), "Celta-Eibar");
  EXPECT_EQ(cell(3, "c2")->style().font.size, cell(2, "c2")->style().font.size);
  EXPECT_GE(cell(2, "c2")->style().font.size, 10);
}

std::time_t midYear(int year) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = 12;
  return timegm(&t);
}

std::vector<std::string> seasonLabels(ui::TableView& t) {
  std::vector<std::string> out;
  auto all = t.rowView(1)->findAllByName("season");
  std::sort(all.begin(), all.end(), [](ui::Node* a, ui::Node* b) { return a->x < b->x; });
  for (auto* n : all) out.push_back(static_cast<ui::Text*>(n)->text());
  return out;
}

TEST_F(InfoScreenTest, HistorySeasonLabelsFollowTheDeviceClock) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {2024, {"18", "19", "20", "21", "22"}}, {2025, {"19", "20", "21", "22", "23"}}, {2011, {"5", "6", "7", "8", "9"}}};
  for (const auto& [year, labels] : cases) {
    driver.device().setNowSeconds(midYear(year));
    openWith({{"ultimas5", listOf({"1;A - B"})}});
    press("Histórico");
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(seasonLabels(*table()), labels) << year;
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.goTo("menu"));
    driver.scenes().removeHidden();
  }
}

std::time_t dayOf(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  return timegm(&t);
}

// The labels name the five seasons before the jornada's own, which its date
// tells: from August to December the clock's year is already the season's first.
TEST_F(InfoScreenTest, HistorySeasonLabelsFollowTheJornadasDate) {
  struct Case {
    const char* fecha;
    std::time_t now;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"21/12/2026", dayOf(2026, 12, 31), {"21", "22", "23", "24", "25"}},  // 2026-27: 2025-26 is the latest
      {"15/03/2026", dayOf(2026, 3, 20), {"20", "21", "22", "23", "24"}},   // 2025-26
      {"16/08/2026", dayOf(2026, 8, 18), {"21", "22", "23", "24", "25"}},   // the first jornada of 2026-27
      {"24/05/2026", dayOf(2026, 12, 31), {"20", "21", "22", "23", "24"}},  // an old jornada looked at later
      {"", dayOf(2026, 12, 31), {"21", "22", "23", "24", "25"}},            // no date: the clock's season
  };
  for (const Case& c : cases) {
    driver.device().setNowSeconds(c.now);
    openWith({{"fecha", c.fecha}, {"ultimas5", listOf({"1;A - B"})}});
    press("Histórico");
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(seasonLabels(*table()), c.labels) << c.fecha;
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.goTo("menu"));
    driver.scenes().removeHidden();
  }
}

TEST_F(InfoScreenTest, HistoryCentresALoneDashOnlyInTheSeasonColumns) {
  openWith({{"jornada", "20"}, {"ultimas5", listOf({"3;Real Madrid - Betis;;-;2;1;;-;1;X;-;2"})}});
  press("Histórico");
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(text(1, "title"), "  Jornada 20");
  EXPECT_NE(table()->rowView(1)->findText("10 Últimas"), nullptr);
  EXPECT_NE(table()->rowView(1)->findText("5 Últ. Temporadas"), nullptr);
  EXPECT_EQ(text(2, "c1"), " 3");
  EXPECT_EQ(text(2, "c2"), "RealMadrid-Betis");
  EXPECT_EQ(text(2, "c4"), "-");
  EXPECT_EQ(text(2, "c8"), "  -");
  EXPECT_EQ(text(2, "c10"), "X");
  EXPECT_EQ(text(2, "c11"), "  -");
  // The match and the smaller figures are centred on one line.
  EXPECT_FLOAT_EQ(cell(2, "c4")->y + cell(2, "c4")->height() / 2, cell(2, "c2")->y + cell(2, "c2")->height() / 2);
  EXPECT_LT(cell(2, "c4")->style().font.size, cell(2, "c2")->style().font.size);
  EXPECT_EQ(rowHeight(1), 50);
}

}  // namespace
}  // namespace mg::app::testing
