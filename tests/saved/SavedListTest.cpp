// The saved list "tusquin": the empty-list alert, the rows, and the open and
// delete actions with what they leave in the app state and in bat.json.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "tests/saved/SavedFixture.h"

namespace mg::app::testing {
namespace {

class SavedListTest : public SavedScreenTest {
 protected:
  void SetUp() override {
    writeDocument("mg23.json", jornadaJson("23", "21/12/2026"));
    writeDocument("mg24.json", jornadaJson("24", "28/12/2026"));
  }
  void addEntries(std::vector<SavedQuiniela> entries) {
    for (auto& e : entries) state.saves->push_back(std::move(e));
  }
  ui::TableView* list() { return dynamic_cast<ui::TableView*>(driver.stage().root().findByName("savedList")); }
  ui::Node* rowItem(int row, std::string_view name) {
    auto* table = list();
    if (!table) return nullptr;
    auto* view = table->rowView(row);
    return view ? view->findByName(name) : nullptr;
  }
  bool tapRow(int row, std::string_view image) { return driver.tap(rowItem(row, image)); }
  std::string buttonImage(int row, std::string_view name) {
    auto* button = dynamic_cast<ui::Button*>(rowItem(row, name));
    return button && button->imageNode() ? button->imageNode()->resource() : "<none>";
  }
};

TEST_F(SavedListTest, AnEmptyListShowsOnlyTheAlertWhoseButtonLeadsToTheEditor) {
  enter("tusquin");
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Marcagoles");
  EXPECT_EQ(driver.alertText(), "No tiene ninguna quiniela guardada");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(list(), nullptr);
  // Beneath the alert, the empty screen's one hint line.
  EXPECT_NE(driver.stage().root().findText("Guarde una quiniela para verla aquí"), nullptr);
  ASSERT_TRUE(driver.pressAlertButton("Ok"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_FALSE(driver.alertOpen());
}

TEST_F(SavedListTest, TheEmptyListAlertClosedAnyOtherWayAlsoLeadsToTheEditor) {
  enter("tusquin");
  ASSERT_TRUE(driver.alertOpen());
  driver.ui().alerts.cancel(driver.ui().alerts.currentId());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
}

TEST_F(SavedListTest, BackKeyOverTheEmptyListAlertActsAsItsOkButton) {
  enter("tusquin");
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.currentScene(), "quini");
  // Once the alert is gone the key acts on the screen.
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
}

TEST_F(SavedListTest, CreationSetsEscenaAndAddJorEdit) {
  state.AddJorEdit = "si";
  addEntries({entry("a")});
  enter("tusquin");
  EXPECT_EQ(state.escena, "tusquin");
  EXPECT_EQ(state.AddJorEdit, "no");
}

// "Reducida 6ª al 12" and our "Propia 11 dobles al 12" cover the same rows:
// the list tells them apart by our row's columns.
TEST_F(SavedListTest, TwoBetsThatCoverTheSameRowsReadDifferently) {
  addEntries({entry("Oficial", "24", "R-12-0-11-99,00€"), entry("Propia", "24", "R-12-0-11-33,00€")});
  enter("tusquin");
  ASSERT_NE(list(), nullptr);
  EXPECT_EQ(textOf(rowItem(1, "betType")), "Reducida al 12 de 0T 11D");
  EXPECT_EQ(textOf(rowItem(2, "betType")), "Reducida al 12 de 0T 11D (44)");
}

TEST_F(SavedListTest, OneRowPerEntryInStoredOrderWithItsTextsAndButtons) {
  addEntries({entry("Peña 1", "24", "R-12-4-0-9,00€"), entry("Directa", "23", "SM"),
              entry("Condic", "23", "C-3-2-1-4,50€")});
  enter("tusquin");
  ASSERT_NE(list(), nullptr);
  ASSERT_EQ(list()->rowCount(), 3);
  const struct {
    const char* nombre;
    const char* bet;
    const char* jornada;
  } rows[] = {
      {"Peña 1", "Reducida al 12 de 4T 0D", "Jornada 24\nfecha 24"},
      {"Directa", "Método directo", "Jornada 23\nfecha 23"},
      {"Condic", "Condicionada al 3 de 2T 1D", "Jornada 23\nfecha 23"},
  };
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const auto& r = rows[i - 1];
    EXPECT_EQ(textOf(rowItem(i, "nombre")), r.nombre);
    EXPECT_EQ(textOf(rowItem(i, "betType")), r.bet);
    EXPECT_EQ(textOf(rowItem(i, "jornada")), r.jornada);
    EXPECT_EQ(buttonImage(i, "s2.png"), "s2.png");
    EXPECT_EQ(buttonImage(i, "w1.png"), "w1.png");
    EXPECT_EQ(buttonImage(i, "e2.png"), "e2.png");
    EXPECT_FLOAT_EQ(list()->rowTop(i + 1) - list()->rowTop(i), 60.f);
  }
  EXPECT_NE(driver.findText("Peña 1"), nullptr);
}

TEST_F(SavedListTest, TheFirstRowKeepsClearOfTheTopEdgeAndTheListReachesTheBottom) {
  addEntries({entry("Peña del Bar"), entry("dos")});
  enter("tusquin");
  ASSERT_NE(list(), nullptr);
  ui::Node* name = rowItem(1, "nombre");
  ASSERT_NE(name, nullptr);
  EXPECT_GE(name->worldBounds().top, 10.f);
  const ui::Box shown = list()->worldBounds();
  EXPECT_FLOAT_EQ(shown.bottom, driver.ui().stage.contentHeight());
  // The second row still follows the first directly.
  EXPECT_FLOAT_EQ(rowItem(2, "nombre")->worldBounds().top - name->worldBounds().top, 60.f);
}

TEST_F(SavedListTest, ATouchOnARowOutsideItsButtonsDoesNothing) {
  addEntries({entry("a")});
  enter("tusquin");
  ASSERT_TRUE(driver.tap(rowItem(1, "nombre")));
  driver.advance(500);
  EXPECT_EQ(driver.currentScene(), "tusquin");
  EXPECT_EQ(state.nombre, "Jugada");
}

TEST_F(SavedListTest, DeletingTheFirstOfThreeKeepsTheOtherTwoInOrder) {
  addEntries({entry("uno"), entry("dos"), entry("tres")});
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "e2.png"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_EQ(names(), (std::vector<std::string>{"dos", "tres"}));
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"dos", "tres"}));
  EXPECT_EQ(state.saves, record->saves);
  // Deleting opens nothing.
  EXPECT_EQ(state.nombre, "Jugada");
}

TEST_F(SavedListTest, DeletingAMiddleOrLastRowRemovesThatEntry) {
  const struct {
    int row;
    std::vector<std::string> left;
  } cases[] = {{2, {"uno", "tres"}}, {3, {"uno", "dos"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    state.saves->clear();
    addEntries({entry("uno"), entry("dos"), entry("tres")});
    enter("tusquin");
    ASSERT_TRUE(tapRow(c.row, "e2.png"));
    driver.advance(300);
    EXPECT_EQ(names(), c.left);
    EXPECT_EQ(storedNames(), c.left);
  }
}

TEST_F(SavedListTest, OpenLoadsTheEntryAndSwitchesOnceAfterAQuarterSecond) {
  addEntries({entry("primera", "23", "SM", "1**"), entry("segunda", "24", "R-12-4-0-9,00€", "1X2R")});
  auto recordWinner = record->winner;
  enter("tusquin");
  ASSERT_TRUE(tapRow(2, "s2.png"));
  EXPECT_EQ(buttonImage(2, "s2.png"), "s1.png");
  EXPECT_EQ(state.nombre, "segunda");
  EXPECT_EQ(state.choosen, "R-12-4-0-9,00€");
  EXPECT_EQ(state.winner->row(1), "1X2R");
  ASSERT_TRUE(state.jornada);
  EXPECT_EQ(state.jornada->jornada(), "24");
  EXPECT_EQ(state.jornada->fecha(), "28/12/2026");

  driver.advance(200);
  EXPECT_EQ(driver.currentScene(), "tusquin");
  driver.advance(400);
  EXPECT_EQ(driver.currentScene(), "quini");

  // The editor now works on a list of its own: neither the entry nor the
  // record's winner follows its edits, and the record keeps its jornada.
  EXPECT_NE(state.winner, recordWinner);
  EXPECT_EQ(record->winner, recordWinner);
  state.winner->row(1) = "***";
  EXPECT_EQ(state.saves->at(1).pronostico.row(1), "1X2R");
  EXPECT_EQ(recordWinner->row(1), "***");
  EXPECT_EQ(record->jornada->jornada(), "20");
}

TEST_F(SavedListTest, BackKeyDuringTheOpenDelayStaysOnTheMenu) {
  addEntries({entry("a")});
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "s2.png"));
  EXPECT_TRUE(driver.pressBack());
  driver.advance(1000);
  EXPECT_EQ(driver.currentScene(), "menu");
}

TEST_F(SavedListTest, OnlyTheFirstActionOfAVisitRuns) {
  addEntries({entry("a", "23"), entry("b", "24")});
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "s2.png"));
  tapRow(2, "s2.png");
  tapRow(2, "w1.png");
  tapRow(2, "e2.png");
  driver.advance(600);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_EQ(state.nombre, "a");
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(driver.device().openedUrls().empty());
}

TEST_F(SavedListTest, AFailedWriteAfterADeletionStillLeadsToTheEditor) {
  addEntries({entry("uno"), entry("dos")});
  std::filesystem::create_directory(driver.folders().documents / "bat.json");
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "e2.png"));
  driver.advance(300);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_EQ(names(), std::vector<std::string>{"dos"});
}

TEST_F(SavedListTest, AListLongerThanTheScreenScrollsToItsLastRow) {
  for (int k = 1; k <= 20; ++k) addEntries({entry("q" + std::to_string(k))});
  enter("tusquin");
  ASSERT_EQ(list()->rowCount(), 20);
  list()->scrollToIndex(20);
  driver.settle();
  ASSERT_TRUE(tapRow(20, "e2.png"));
  driver.advance(300);
  EXPECT_EQ(state.saves->size(), 19u);
  EXPECT_EQ(state.saves->back().nombre, "q19");
}

}  // namespace
}  // namespace mg::app::testing
