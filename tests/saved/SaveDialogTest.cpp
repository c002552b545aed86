// The save dialog "getfile": what it shows, the name rule and its alert, the
// stored entry, and the ways out without saving.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/core/RecordWrite.h"
#include "app/shell/RecordWriteAlert.h"
#include "platform/DocumentsKeeper.h"
#include "platform/ui/TextField.h"
#include "tests/saved/SavedFixture.h"

namespace mg::app::testing {
namespace {

class SaveDialogTest : public SavedScreenTest {
 protected:
  void SetUp() override {
    state.winner->row(1) = "1X*";
    state.winner->row(15) = "*1**";
    prepareSave();
    enter("getfile");
  }
  // A tap on the field gives it the keyboard, then the text is typed.
  void typeName(const std::string& name) {
    ASSERT_TRUE(driver.tap("saveName"));
    if (!name.empty()) {
      ASSERT_TRUE(driver.type(name));
    }
  }
  void pressOk() {
    ASSERT_TRUE(driver.tap("OK"));
    driver.advance(300);
  }
  std::string fieldText() {
    auto* node = driver.find("saveName");
    return node ? static_cast<ui::TextField*>(node)->text() : "<none>";
  }
};

TEST_F(SaveDialogTest, ShowsTitleJornadaHintFieldButtonAndPanel) {
  EXPECT_EQ(state.escena, "getfile");
  EXPECT_NE(driver.findText("Guardar Quiniela"), nullptr);
  EXPECT_NE(driver.findText("Jornada 23"), nullptr);
  EXPECT_NE(driver.findText("Escriba un nombre para esta quiniela"), nullptr);
  ASSERT_NE(driver.find("saveName"), nullptr);
  EXPECT_EQ(fieldText(), "");
  EXPECT_NE(driver.find("OK"), nullptr);
  EXPECT_NE(driver.find("SlidePanel"), nullptr);
  // Hint, field and button in that order, top to bottom.
  EXPECT_LT(driver.findText("Escriba un nombre para esta quiniela")->worldBounds().center().y,
            driver.find("saveName")->worldBounds().center().y);
  EXPECT_LT(driver.find("saveName")->worldBounds().center().y, driver.find("OK")->worldBounds().center().y);
}

TEST_F(SaveDialogTest, HeaderTakesTheJornadaOfTheEditorsRecord) {
  state.save->jornada = "41";
  enter("getfile");
  EXPECT_NE(driver.findText("Jornada 41"), nullptr);
}

TEST_F(SaveDialogTest, OkBeforeTypingDoesNothingAtAll) {
  pressOk();
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.currentScene(), "getfile");
  EXPECT_TRUE(state.saves->empty());
  EXPECT_TRUE(storedRecord().is_null());
  EXPECT_EQ(state.nombre, "Jugada");
}

TEST_F(SaveDialogTest, OkAfterAStaleNameOfAnEarlierVisitStillNeedsTyping) {
  state.SelectedFile = "antigua";
  enter("getfile");
  pressOk();
  EXPECT_EQ(driver.currentScene(), "getfile");
  EXPECT_TRUE(state.saves->empty());
}

TEST_F(SaveDialogTest, EveryEditingEventCopiesTheFieldIntoSelectedFile) {
  typeName("Pe");
  EXPECT_EQ(state.SelectedFile, "Pe");
  ASSERT_TRUE(driver.type("ña"));
  EXPECT_EQ(state.SelectedFile, "Peña");
  ASSERT_TRUE(driver.pressBackspace());
  EXPECT_EQ(state.SelectedFile, "Peñ");
}

TEST_F(SaveDialogTest, NamesOfSixteenCharactersOrMoreGetTheAlertAndStay) {
  const struct {
    const char* label;
    std::string name;
  } cases[] = {
      {"16 ASCII", std::string(16, 'a')},
      {"16 letters ñ", "ññññññññññññññññ"},
      {"a long name", "Una quiniela con nombre largo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    enter("getfile");
    typeName(c.name);
    pressOk();
    ASSERT_TRUE(driver.alertOpen());
    EXPECT_EQ(driver.alertTitle(), "Marcagoles");
    EXPECT_EQ(driver.alertText(), "Introduzca un nombre válido\nMáximo 15 caracteres");
    EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
    ASSERT_TRUE(driver.pressAlertButton("Ok"));
    driver.advance(300);
    EXPECT_EQ(driver.currentScene(), "getfile");
    EXPECT_EQ(fieldText(), c.name);
    EXPECT_TRUE(state.saves->empty());
    EXPECT_TRUE(storedRecord().is_null());
    EXPECT_EQ(state.nombre, "Jugada");
  }
}

TEST_F(SaveDialogTest, AcceptedNamesAreStoredAsTypedAndLeadToTheEditor) {
  const struct {
    const char* label;
    std::string name;
  } cases[] = {
      {"15 ASCII", std::string(15, 'b')},
      {"15 characters with an accent, 16 bytes", "Peña del Bar123"},
      {"8 letters ñ", "ññññññññ"},
      {"blanks kept, not trimmed", "  mi peña "},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    enter("getfile");
    typeName(c.name);
    pressOk();
    EXPECT_FALSE(driver.alertOpen());
    EXPECT_EQ(driver.currentScene(), "quini");
    EXPECT_EQ(state.nombre, c.name);
    expected.insert(expected.begin(), c.name);
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(storedNames(), expected);
  }
}

TEST_F(SaveDialogTest, TypingThenDeletingEverythingStoresAnEmptyName) {
  typeName("ab");
  ASSERT_TRUE(driver.pressBackspace());
  ASSERT_TRUE(driver.pressBackspace());
  EXPECT_EQ(fieldText(), "");
  pressOk();
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_EQ(names(), std::vector<std::string>{""});
  EXPECT_EQ(storedNames(), std::vector<std::string>{""});
  EXPECT_EQ(state.nombre, "");
}

TEST_F(SaveDialogTest, EntryHoldsTheSelectedJornadaACopyOfWinnerAndTheCode) {
  state.choosen = "R-12-4-0-9,00€";
  state.jornada = jornadaDocument("23", "28/12/2026");
  typeName("Peña 1");
  pressOk();
  ASSERT_EQ(state.saves->size(), 1u);
  const SavedQuiniela& saved = state.saves->front();
  EXPECT_EQ(saved.nombre, "Peña 1");
  EXPECT_EQ(saved.jornada, "23");
  EXPECT_EQ(saved.fecha, "28/12/2026");
  EXPECT_EQ(saved.choosen, "R-12-4-0-9,00€");
  EXPECT_EQ(saved.pronostico, *state.winner);

  const auto json = storedRecord();
  ASSERT_TRUE(json.is_object());
  const auto& stored = json["saves"][0];
  EXPECT_EQ(stored["nombre"], "Peña 1");
  EXPECT_EQ(stored["jornada"], "23");
  EXPECT_EQ(stored["fecha"], "28/12/2026");
  EXPECT_EQ(stored["choosen"], "R-12-4-0-9,00€");
  EXPECT_EQ(stored["pronostico"][0], "1X*");
  EXPECT_EQ(stored["pronostico"][14], "*1**");
  // No saved coupon was opened in this run: the record's winner is the
  // edited prediction too.
  EXPECT_EQ(json["winner"], stored["pronostico"]);
  // The record keeps the jornada it had.
  EXPECT_EQ(json["jornada"]["quiniela"]["jornada"], "20");
}

TEST_F(SaveDialogTest, LaterEditsOfTheCouponLeaveTheSavedEntryAlone) {
  typeName("copia");
  pressOk();
  state.winner->row(1) = "**2";
  state.winner->row(16) = "0123";
  EXPECT_EQ(state.saves->front().pronostico.row(1), "1X*");
  EXPECT_EQ(state.saves->front().pronostico.row(16), "****");
}

TEST_F(SaveDialogTest, SavingTwiceUnderOneNameGivesTwoEntriesTheLaterFirst) {
  typeName("doble");
  pressOk();
  state.winner->row(2) = "**2";
  enter("getfile");
  typeName("doble");
  pressOk();
  ASSERT_EQ(state.saves->size(), 2u);
  EXPECT_EQ(names(), (std::vector<std::string>{"doble", "doble"}));
  EXPECT_EQ(state.saves->at(0).pronostico.row(2), "**2");
  EXPECT_EQ(state.saves->at(1).pronostico.row(2), "***");
  const auto json = storedRecord();
  EXPECT_EQ(json["saves"][0]["pronostico"][1], "**2");
  EXPECT_EQ(json["saves"][1]["pronostico"][1], "***");
}

TEST_F(SaveDialogTest, NewEntriesGoInFrontOfTheOlderOnes) {
  state.saves->push_back(entry("vieja"));
  typeName("nueva");
  pressOk();
  EXPECT_EQ(names(), (std::vector<std::string>{"nueva", "vieja"}));
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"nueva", "vieja"}));
}

TEST_F(SaveDialogTest, EnterOnTheKeyboardDoesNotSave) {
  typeName("enter");
  ASSERT_TRUE(driver.pressEnter());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "getfile");
  EXPECT_TRUE(state.saves->empty());
}

TEST_F(SaveDialogTest, PanelTitleLeadsToTheEditorWithoutSaving) {
  typeName("sin guardar");
  ASSERT_TRUE(driver.tap("SlidePanel"));
  driver.advance(300);
  ASSERT_TRUE(driver.tapText("Volver a Inicio"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_TRUE(state.saves->empty());
  EXPECT_TRUE(storedRecord().is_null());
  EXPECT_EQ(state.nombre, "Jugada");
}

TEST_F(SaveDialogTest, BackKeyLeadsToTheMenuWithoutSaving) {
  typeName("sin guardar");
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_TRUE(state.saves->empty());
  EXPECT_TRUE(storedRecord().is_null());
}

TEST_F(SaveDialogTest, LeavingClosesTheKeyboardAndRemovesTheField) {
  typeName("abc");
  ASSERT_NE(driver.stage().keyboardFocus(), nullptr);
  EXPECT_TRUE(driver.pressBack());
  EXPECT_EQ(driver.stage().keyboardFocus(), nullptr);
  EXPECT_EQ(driver.stage().root().findByName("saveName"), nullptr);
  EXPECT_FALSE(driver.type("x"));
  EXPECT_EQ(state.SelectedFile, "abc");
}

TEST_F(SaveDialogTest, OkPressedTwiceStoresOnce) {
  typeName("una vez");
  ASSERT_TRUE(driver.tap("OK"));
  ASSERT_TRUE(driver.tap("OK"));
  driver.advance(300);
  EXPECT_EQ(names(), std::vector<std::string>{"una vez"});
}

TEST_F(SaveDialogTest, AFailedWriteKeepsTheEntryInMemoryWithoutAWord) {
  // A folder where bat.json should be: the write cannot replace it.
  std::filesystem::create_directory(driver.folders().documents / "bat.json");
  typeName("en memoria");
  pressOk();
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_EQ(names(), std::vector<std::string>{"en memoria"});
}

// A documents folder that reaches lasting storage only when the test says
// so, as the browser's does after its write-back to IndexedDB.
class HeldKeeper : public platform::DocumentsKeeper {
 public:
  void whenKept(std::function<void(bool kept)> done) override { waiting.push_back(std::move(done)); }
  void answer(bool kept) {
    auto answered = std::move(waiting);
    waiting.clear();
    for (auto& done : answered) done(kept);
  }
  std::vector<std::function<void(bool)>> waiting;
};

class SaveDialogWithKeeperTest : public SaveDialogTest {
 protected:
  void SetUp() override {
    services.keeper = &keeper;
    reportRecordWriteFailures(context);
    SaveDialogTest::SetUp();
  }
  HeldKeeper keeper;
};

TEST_F(SaveDialogWithKeeperTest, TheSaveIsDoneOnlyWhenTheKeeperHasAnswered) {
  const struct {
    const char* label;
    bool kept;
    bool alert;
  } cases[] = {
      {"kept: to the editor without a word", true, false},
      {"not kept: the failed-save alert, then the editor", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    enter("getfile");
    typeName("Peña");
    pressOk();
    // Stored in memory and written, but not yet lasting: the dialog stays,
    // and a second "OK" stores nothing more.
    EXPECT_FALSE(keeper.waiting.empty());
    EXPECT_EQ(driver.currentScene(), "getfile");
    EXPECT_EQ(names().front(), "Peña");
    const std::size_t entries = names().size();
    pressOk();
    EXPECT_EQ(names().size(), entries);
    EXPECT_FALSE(driver.alertOpen());

    keeper.answer(c.kept);
    driver.advance(300);
    EXPECT_EQ(driver.currentScene(), "quini");
    EXPECT_EQ(driver.alertOpen(), c.alert);
    if (c.alert) {
      EXPECT_EQ(driver.alertText(), kCouponWriteFailedText);
      ASSERT_TRUE(driver.pressAlertButton("Ok"));
      driver.advance(300);
    }
    EXPECT_EQ(driver.currentScene(), "quini");
  }
}

TEST_F(SaveDialogWithKeeperTest, LeavingBeforeTheAnswerIsNotUndoneByIt) {
  typeName("Peña");
  pressOk();
  ASSERT_EQ(driver.currentScene(), "getfile");
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  ASSERT_EQ(driver.currentScene(), "menu");
  keeper.answer(true);
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_EQ(names(), std::vector<std::string>{"Peña"});
}

}  // namespace
}  // namespace mg::app::testing
