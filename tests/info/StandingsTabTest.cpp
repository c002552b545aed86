/*
 * Checks the standings tab, which has six views: two divisions, each with an overall table, home
 * and away tables and match sequences. Labels in the header row switch between them, and the red
 * ones tell which view is on show, so the tests use their colour to find out where they are.
 * StandingsTest opens the tab with made-up data for all six views before each test; tests that
 * need other fields start from InfoScreenTest. Switching replaces the table, so cells have to be
 * looked up again after it.
 */
#include "tests/info/InfoFixture.h"

namespace mg::app::testing {
namespace {

const ui::Color kRed = ui::Color::rgb(1, 0, 0);

// Each entry has ten fields, one for each of c1 to c10. Points fall as the position grows, 40 - k,
// so the third club has 37. The ninth field is a lone dash, to test how that is drawn.
std::string generalEntries(const std::string& prefix, int count) {
  std::vector<std::string> entries;
  for (int k = 1; k <= count; ++k)
    entries.push_back(std::to_string(k) + ";" + prefix + " Club " + std::to_string(k) + ";" + std::to_string(40 - k) +
                      ";17;10;4;3;30;-;+12");
  return listOf(entries);
}

// One list holds both tables, the second following the first, so count is twice the number of
// clubs. The value k * 2 tells which entry a cell came from.
std::string localAwayEntries(const std::string& prefix, int count) {
  std::vector<std::string> entries;
  for (int k = 1; k <= count; ++k)
    entries.push_back(std::to_string(k) + ";" + prefix + std::to_string(k) + ";" + std::to_string(k * 2));
  return listOf(entries);
}

// A club with `matches` matches: its name, then a letter and a result text each.
std::string sequenceEntry(const std::string& name, int matches) {
  std::string entry = name;
  const char letters[] = {'G', 'E', 'P'};
  // m % 3 starts at 1, so the letters run E, P, G and repeat: the first match is an E, the second
  // a P, the third a G.
  for (int m = 1; m <= matches; ++m) entry += std::string(";") + letters[m % 3] + ";J" + std::to_string(m) + " 2-1";
  return entry;
}

// The match counts fill two lines exactly: 38 is 2 * 19 for Primera, 42 is 2 * 21 for Segunda. The
// last club has only 4 and a long name, to test how it is shortened.
std::map<std::string, std::string> standingsFields() {
  return {{"general1", generalEntries("Primera", 20)},
          {"general2", generalEntries("Segunda", 22)},
          {"general1L", localAwayEntries("P", 40)},
          {"general2L", localAwayEntries("S", 44)},
          {"secuencia", listOf({sequenceEntry("Athletic Bilbao", 38), sequenceEntry("Real Sociedad", 38)})},
          {"secuencia2", listOf({sequenceEntry("Athletic Bilbao", 42), sequenceEntry("Real Sociedad", 42),
                                 sequenceEntry("Gimnàstic Tarragona", 4)})}};
}

class StandingsTest : public InfoScreenTest {
 protected:
  void SetUp() override {
    openWith(standingsFields());
    press("Clasificación");
  }
  // A label that is not there counts as not red, so view answers "?" instead of failing on a null
  // cell.
  bool isRed(const char* label) {
    auto* c = cell(1, label);
    return c && c->style().color == kRed;
  }
  // The view on show, read from which labels are red.
  std::string view() {
    std::string division = isRed("Primera") ? "Primera" : isRed("Segunda") ? "Segunda" : "?";
    std::string kind = isRed("GENERAL") ? "GENERAL" : isRed("LOCAL/VISITANTE") ? "LOCAL/VISITANTE"
                                                     : isRed("SECUENCIAS")      ? "SECUENCIAS"
                                                                                : "?";
    return division + " " + kind;
  }
  // The assertions end only this helper, not the test that called it. The label is looked up on
  // each call because an earlier touch may have replaced the table.
  void touchLabel(const char* label) {
    auto* c = cell(1, label);
    ASSERT_NE(c, nullptr) << label;
    ASSERT_TRUE(driver.tap(c)) << label;
    driver.settle();
  }
};

struct SwitchCase {
  std::vector<const char*> path;
  const char* expected;
};

TEST_F(StandingsTest, HeaderLabelsMoveBetweenTheSixViews) {
  const SwitchCase cases[] = {
      {{}, "Primera GENERAL"},
      {{"Segunda"}, "Segunda GENERAL"},
      {{"LOCAL/VISITANTE"}, "Primera LOCAL/VISITANTE"},
      {{"Segunda", "LOCAL/VISITANTE"}, "Segunda LOCAL/VISITANTE"},
      // From the Segunda home and away tables "Primera" goes to the overall table.
      {{"Segunda", "LOCAL/VISITANTE", "Primera"}, "Primera GENERAL"},
      {{"SECUENCIAS"}, "Primera SECUENCIAS"},
      {{"SECUENCIAS", "Segunda"}, "Segunda GENERAL"},
      {{"Segunda", "SECUENCIAS"}, "Segunda SECUENCIAS"},
      {{"Segunda", "SECUENCIAS", "GENERAL"}, "Segunda GENERAL"},
      {{"LOCAL/VISITANTE", "SECUENCIAS", "LOCAL/VISITANTE"}, "Primera LOCAL/VISITANTE"},
  };
  for (const auto& c : cases) {
    // Pressing the tab again returns to the overall table of Primera, which gives every path the
    // same start.
    press("Clasificación");
    std::string trail;
    for (const char* label : c.path) {
      touchLabel(label);
      trail += std::string(label) + " > ";
    }
    EXPECT_EQ(view(), c.expected) << trail;
    // The old view must be gone after each switch, not left below the new one.
    EXPECT_EQ(contentCount(), 1u) << trail;
  }
}

TEST_F(StandingsTest, RedLabelsDoNothing) {
  touchLabel("SECUENCIAS");
  ASSERT_EQ(view(), "Primera SECUENCIAS");
  // Keeps the address of the table: touching a red label must leave this very table in place, not
  // build an equal one.
  auto* before = table();
  touchLabel("SECUENCIAS");
  touchLabel("Primera");
  EXPECT_EQ(table(), before);
  EXPECT_EQ(view(), "Primera SECUENCIAS");
  touchLabel("Segunda");
  EXPECT_EQ(view(), "Segunda GENERAL");
}

TEST_F(StandingsTest, ViewSwitchesWhenTheTouchEnds) {
  auto* label = cell(1, "Segunda");
  ASSERT_TRUE(driver.touch(label, ui::TouchPhase::Began));
  EXPECT_EQ(view(), "Primera GENERAL");
  ASSERT_TRUE(driver.touch(label, ui::TouchPhase::Ended));
  EXPECT_EQ(view(), "Segunda GENERAL");
}

// Entry k is in row k + 1, so row 4 shows the third club. Names lose their inner spaces and get
// two in front in Primera, one in Segunda.
TEST_F(StandingsTest, OverallTablesShowPositionClubAndFigures) {
  EXPECT_EQ(rows(), 21);
  EXPECT_EQ(rowHeight(1), 70);
  EXPECT_EQ(text(4, "c1"), " 3");
  EXPECT_EQ(text(4, "c2"), "  PrimeraClub3");
  EXPECT_EQ(text(4, "c3"), "37");
  EXPECT_EQ(text(4, "c8"), "30");
  EXPECT_EQ(text(4, "c9"), "  -");
  EXPECT_EQ(cell(4, "c3")->style().font.size, 14);
  EXPECT_EQ(cell(4, "c4")->style().font.size, 10);
  EXPECT_EQ(cellX(4, "c4"), 121);
  EXPECT_EQ(cellX(4, "c9"), 278);
  EXPECT_LE(cell(4, "c10")->worldBounds().right, 320.01f);
  EXPECT_EQ(text(12, "c1"), "11");
  touchLabel("Segunda");
  EXPECT_EQ(rows(), 23);
  EXPECT_EQ(text(4, "c2"), " SegundaClub3");
}

TEST_F(StandingsTest, OverallColumnLabels) {
  std::vector<std::string> captions;
  auto all = table()->rowView(1)->findAllByName("caption");
  // Sorted by x because "P" appears twice, first for the points and later among the match figures,
  // and only the order tells them apart.
  std::sort(all.begin(), all.end(), [](ui::Node* a, ui::Node* b) { return a->x < b->x; });
  for (auto* n : all) captions.push_back(static_cast<ui::Text*>(n)->text());
  EXPECT_EQ(captions, (std::vector<std::string>{"P", "J", "G", "E", "P", "GF", "GC"}));
}

// Row k + 1 shows entry k on the left and entry k + 20 on the right, or k + 22 in Segunda. Row 2
// thus pairs P1 with P21, and row 21 pairs P20 with P40, whose value is 80.
TEST_F(StandingsTest, HomeAndAwayTablesPairEntryKWithItsSecondHalf) {
  touchLabel("LOCAL/VISITANTE");
  ASSERT_EQ(rows(), 21);
  EXPECT_EQ(text(2, "c1"), " 1");
  EXPECT_EQ(text(2, "c2"), "  P1");
  EXPECT_EQ(text(2, "c3"), "2");
  EXPECT_EQ(text(2, "c6"), "  P21");
  EXPECT_EQ(text(21, "c2"), "  P20");
  EXPECT_EQ(text(21, "c6"), "  P40");
  EXPECT_EQ(text(21, "c7"), "80");
  EXPECT_EQ(cellX(2, "c5"), 16 + 90 + 25 + 40);
  touchLabel("Segunda");
  touchLabel("LOCAL/VISITANTE");
  ASSERT_EQ(rows(), 23);
  EXPECT_EQ(text(23, "c2"), "  S22");
  EXPECT_EQ(text(23, "c6"), "  S44");
}

TEST_F(InfoScreenTest, HomeAndAwayRowsStayWhenEntriesAreMissing) {
  // With 25 entries the offset is still 20, not half of the list: row 6 pairs P5 with P25, while
  // row 7 has P6 on the left and nothing on the right.
  openWith({{"general1L", localAwayEntries("P", 25)}});
  press("Clasificación");
  ASSERT_TRUE(driver.tap(cell(1, "LOCAL/VISITANTE")));
  ASSERT_EQ(rows(), 21);
  EXPECT_EQ(text(6, "c6"), "  P25");
  EXPECT_EQ(text(7, "c6"), "<none>");
  EXPECT_EQ(text(7, "c2"), "  P6");
}

TEST_F(StandingsTest, SequencesDrawTwoLinesOfLettersAndShortenNames) {
  touchLabel("SECUENCIAS");
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(rowHeight(2), 40);
  EXPECT_EQ(text(2, "team"), "1 Ath.Bilbao");
  EXPECT_EQ(text(3, "team"), "2 R.Sociedad");
  // Finds the letters by the start of their name, since each one ends in its match number.
  auto letters = table()->rowView(2)->findAll([](const ui::Node& n) { return n.name.rfind("letter", 0) == 0; });
  ASSERT_EQ(letters.size(), 38u);
  const float firstLine = cell(2, "letter1")->y;
  int onFirst = 0;
  for (auto* n : letters) onFirst += n->y == firstLine ? 1 : 0;
  EXPECT_EQ(onFirst, 19);
  EXPECT_EQ(cellX(2, "letter1"), 82);
  // Letters are 12 apart, so the nineteenth is at 82 + 216 = 298; the next goes back to 82, 14
  // lower.
  EXPECT_EQ(cellX(2, "letter19"), 82 + 18 * 12);
  EXPECT_EQ(cellX(2, "letter20"), 82);
  EXPECT_EQ(cell(2, "letter20")->y - firstLine, 14);
  EXPECT_EQ(text(2, "letter1"), "E");
  // One check for each kind of letter: E is orange, P red and G green.
  EXPECT_EQ(cell(2, "letter1")->style().color, ui::Color::rgb(1, 0.55f, 0));
  EXPECT_EQ(cell(2, "letter2")->style().color, ui::Color::rgb(1, 0, 0));
  EXPECT_EQ(cell(2, "letter3")->style().color, ui::Color::rgb(0, 0.6f, 0));
}

TEST_F(StandingsTest, SegundaSequencesHoldTwentyOneLettersALine) {
  touchLabel("Segunda");
  touchLabel("SECUENCIAS");
  ASSERT_EQ(rows(), 4);
  EXPECT_EQ(text(2, "team"), "1 Ath.Bilbao");
  // "Real Sociedad" is shortened in Primera but kept whole here, so the two divisions do not share
  // one set of short names.
  EXPECT_EQ(text(3, "team"), "2 Real Sociedad");
  EXPECT_EQ(text(4, "team"), "3 Gimnàstic ");
  auto letters = table()->rowView(2)->findAll([](const ui::Node& n) { return n.name.rfind("letter", 0) == 0; });
  ASSERT_EQ(letters.size(), 42u);
  // At 11 apart, 21 letters reach 81 + 220 = 301 and still fit on one line.
  EXPECT_EQ(cellX(2, "letter21"), 81 + 20 * 11);
  EXPECT_EQ(cellX(2, "letter22"), 81);
  EXPECT_GT(cell(2, "letter22")->y, cell(2, "letter21")->y);
}

TEST_F(StandingsTest, TouchingALetterShowsItsResult) {
  touchLabel("SECUENCIAS");
  auto* g = cell(2, "letter2");
  ASSERT_NE(g, nullptr);
  // Letters answer as soon as the touch begins, unlike the header labels, which wait for its end.
  // The second letter must bring the second match's text.
  ASSERT_TRUE(driver.touch(g, ui::TouchPhase::Began));
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Resultado");
  EXPECT_EQ(driver.alertText(), "J2 2-1");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
}

TEST_F(InfoScreenTest, ALetterWithoutAResultShowsAnEmptyText) {
  // The entry stops after its second letter, so no result text follows it. The alert must still
  // open, with an empty text.
  openWith({{"secuencia", "Celta;G;J1 1-0;P|"}});
  press("Clasificación");
  ASSERT_TRUE(driver.tap(cell(1, "SECUENCIAS")));
  ASSERT_TRUE(driver.tap(cell(2, "letter2")));
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "");
}

TEST_F(InfoScreenTest, StandingsFieldsWithoutABarShowTheHeaderOnly) {
  // Both values would be good entries but for the missing bar. The header has to stay, since its
  // labels are the only way to the other views.
  openWith({{"general1", "1;Celta;3"}, {"secuencia", "Celta;G;1-0"}});
  press("Clasificación");
  EXPECT_EQ(rows(), 1);
  ASSERT_TRUE(driver.tap(cell(1, "SECUENCIAS")));
  EXPECT_EQ(rows(), 1);
}

TEST_F(InfoScreenTest, StandingsOfTheRealDocument) {
  open(realDocument());
  press("Clasificación");
  EXPECT_EQ(rows(), 21);
  EXPECT_EQ(text(2, "c2"), "  Salinera");
  EXPECT_EQ(text(2, "c10"), "+17");
  // Long club names end before the points column.
  EXPECT_LE(cell(3, "c2")->worldBounds().right, 96);
  ASSERT_TRUE(driver.tap(cell(1, "SECUENCIAS")));
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(text(2, "team"), "1 Salinera");
  ASSERT_TRUE(driver.tap(cell(2, "letter1")));
  EXPECT_EQ(driver.alertText(), "J1 Racing Gravillo 0-2 Salinera");
}

}  // namespace
}  // namespace mg::app::testing
