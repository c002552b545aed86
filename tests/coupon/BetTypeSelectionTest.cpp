// The bet-type selection: where its table comes from, choosing a row, and
// the jornada picker with its cached, downloaded and offline cases.
#include "app/core/Settings.h"
#include "app/coupon/BetTypeSelection.h"
#include "app/coupon/BetTypeSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/PickerWheel.h"
#include "tests/coupon/CouponScreenFixture.h"

namespace mg::app::testing {
namespace {

using platform::ScriptedOutcome;

std::string tableJson(const std::string& text) {
  return nlohmann::json{{"reducidas", {{"reducidas", text}}}}.dump();
}

const std::string kDownloadedTable =
    "cab;Reducidas|Reducida 4 triples;Al 12;9,00€;R-12-4-0|cab;Directas|Directa;Sin reducir;0,75€;SM";
const std::string kShippedTable = "cab;Incluidas|Sencilla;Una columna;0,75€;SM";

class Selection : public CouponScreenTest {
 protected:
  void SetUp() override {
    state.current = jornadaDocument({.number = "8"});
    state.jornada = jornadaDocument({.number = "8"});
    state.gameSettings = std::make_shared<GameSettings>();
    writeResource("red.json", tableJson(kShippedTable));
  }
  void open() { ASSERT_TRUE(driver.goTo("selquin")); }
  BetTypeSelection* screen() { return dynamic_cast<BetTypeSelection*>(driver.scenes().scene("selquin")); }

  // Opens the picker, turns the wheel to the jornada and presses "OK".
  void pick(int jornada) {
    auto* button = driver.find("sjor1.png");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver.tap(button));
    auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
    ASSERT_NE(wheel, nullptr);
    wheel->setIndex(jornada);
    driver.settle();
    ASSERT_TRUE(driver.tapText("OK"));
  }
  std::string title() { return textOf("title"); }
};

TEST_F(Selection, DownloadedTableWinsOverTheShippedOne) {
  writeDocument("red.json", tableJson(kDownloadedTable));
  open();
  EXPECT_EQ(state.escena, "selquin");
  EXPECT_TRUE(driver.findText("Reducidas"));
  EXPECT_TRUE(driver.findText("Reducida 4 triples"));
  EXPECT_TRUE(driver.findText("Al 12"));
  EXPECT_TRUE(driver.findText("9,00€"));
  EXPECT_FALSE(driver.findText("Incluidas"));
  EXPECT_EQ(screen()->table().rows.size(), 4u);
}

TEST_F(Selection, ShippedTableServesWhenNoneWasDownloadedOrTheDownloadIsBroken) {
  for (const char* downloaded : {"", "<html>mantenimiento</html>"}) {
    SCOPED_TRACE(downloaded);
    if (*downloaded) writeDocument("red.json", downloaded);
    const auto loaded = loadBetTypes(driver.files());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->origin, BetTypeOrigin::Resources);
    ASSERT_EQ(loaded->table.rows.size(), 2u);
    EXPECT_EQ(loaded->table.rows[1].title, "Sencilla");
  }
  open();
  EXPECT_TRUE(driver.findText("Incluidas"));
  EXPECT_FALSE(driver.alertOpen());
}

TEST_F(Selection, WithoutAnyTableTheUserIsToldToReinstall) {
  std::filesystem::remove(driver.folders().resources / "red.json");
  open();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Error");
  EXPECT_EQ(driver.alertText(), "Desinstale e instale la aplicación de nuevo");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(screen()->table().rows.size(), 0u);
  EXPECT_TRUE(driver.find("sjor1.png"));
}

TEST_F(Selection, AddJorEditDependsOnWhetherTheCurrentJornadaIsClosed) {
  const struct {
    const char* status;
    bool withCurrent;
    const char* expected;
  } cases[] = {{"open", true, "no"}, {"closed", true, "si"}, {"", false, "no"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    state.AddJorEdit = "x";
    state.current.reset();
    if (c.withCurrent) state.current = jornadaDocument({.number = "8", .status = c.status});
    ASSERT_TRUE(driver.goTo("menu"));
    driver.scenes().removeHidden();
    open();
    EXPECT_EQ(state.AddJorEdit, c.expected);
  }
}

TEST_F(Selection, ChoosingARowStartsANewCouponAndOpensTheEditorLater) {
  writeDocument("red.json", tableJson(kDownloadedTable));
  state.winner->row(4) = "1X2";
  state.nombre = "Vieja";
  open();
  EXPECT_TRUE(driver.findText("Añadir quiniela para la Jornada 8"));
  auto* choose = dynamic_cast<ui::Button*>(driver.find("choose2"));
  ASSERT_NE(choose, nullptr);
  ASSERT_TRUE(driver.touch(choose, ui::TouchPhase::Began));
  EXPECT_EQ(choose->options().defaultImage, "s1.png");
  EXPECT_EQ(state.choosen, "R-12-4-0-9,00€");
  EXPECT_EQ(*state.winner, Prediction::cleared());
  EXPECT_EQ(state.nombre, "Jugada");
  ASSERT_TRUE(driver.touch(choose, ui::TouchPhase::Ended));
  driver.advance(249);
  EXPECT_EQ(driver.currentScene(), "selquin");
  driver.advance(1);
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_EQ(textOf("header"), "[Jugada]: 0 Triples / 0 Dobles\n[Reducida al 12 4t/0d]");
}

TEST_F(Selection, PickerButtonFlipsItsImageAndOpensTheWheelAtTheEnd) {
  open();
  auto* button = dynamic_cast<ui::Button*>(driver.find("sjor1.png"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(driver.touch(button, ui::TouchPhase::Began));
  EXPECT_EQ(button->options().defaultImage, "sjor2.png");
  EXPECT_EQ(driver.find("JornadaPickerWheel"), nullptr);
  ASSERT_TRUE(driver.touch(button, ui::TouchPhase::Ended));
  EXPECT_NE(driver.find("JornadaPickerWheel"), nullptr);
}

TEST_F(Selection, CachedJornadaIsSelectedAtOnceWithoutRequests) {
  writeDocument("mg7.json", jornadaJson({.number = "7"}));
  state.choosen = "SM";
  state.isInternet = true;
  open();
  pick(7);
  EXPECT_EQ(driver.find("JornadaPickerWheel"), nullptr);
  EXPECT_EQ(title(), "Añadir quiniela para la Jornada 7");
  EXPECT_EQ(state.jornada->jornada(), "7");
  EXPECT_EQ(state.AddJorEdit, "si");
  EXPECT_FALSE(state.choosen.has_value());
  ASSERT_TRUE(state.gameSettings->jornada.has_value());
  EXPECT_EQ(state.gameSettings->jornada->jornada(), "7");
  EXPECT_TRUE(driver.files().exists(platform::Folder::Documents, "bat.json"));
  driver.advance(2000);
  EXPECT_TRUE(driver.http().requests().empty());
}

TEST_F(Selection, PickingTheOpenCurrentJornadaKeepsTheBetType) {
  writeDocument("mg8.json", jornadaJson({.number = "8"}));
  state.choosen = "SM";
  open();
  pick(8);
  EXPECT_EQ(state.choosen, "SM");
  EXPECT_EQ(title(), "Añadir quiniela para la Jornada 8");
}

TEST_F(Selection, PickingTheClosedCurrentJornadaClearsTheBetType) {
  state.current = jornadaDocument({.number = "8", .status = "closed"});
  writeDocument("mg8.json", jornadaJson({.number = "8"}));
  state.choosen = "SM";
  open();
  pick(8);
  EXPECT_FALSE(state.choosen.has_value());
}

TEST_F(Selection, UncachedJornadaIsDownloadedASecondLaterWithItsLiveDocument) {
  state.isInternet = true;
  driver.http().scriptFile("mg30.json", ScriptedOutcome::answer(jornadaJson({.number = "30"}), 20));
  driver.http().scriptFile("live30.json", ScriptedOutcome::held());
  open();
  pick(30);
  driver.advance(999);
  EXPECT_TRUE(driver.http().requests().empty());
  driver.advance(1);
  ASSERT_EQ(requestsFor("mg30.json").size(), 1u);
  ASSERT_EQ(requestsFor("live30.json").size(), 1u);
  EXPECT_NE(requestsFor("mg30.json")[0].url, requestsFor("live30.json")[0].url);
  EXPECT_EQ(title(), "Añadir quiniela para la Jornada 8");
  driver.advance(20);
  EXPECT_EQ(title(), "Añadir quiniela para la Jornada 30");
  EXPECT_EQ(state.jornada->jornada(), "30");
  EXPECT_EQ(state.AddJorEdit, "si");
  EXPECT_EQ(state.gameSettings->jornada->jornada(), "30");
}

TEST_F(Selection, FailedDownloadWithoutCopyTellsTheUserWithTheDefaultButton) {
  state.isInternet = true;
  driver.http().scriptFile("mg30.json", ScriptedOutcome::failure());
  open();
  pick(30);
  driver.advance(1000);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Error");
  EXPECT_EQ(driver.alertText(), "No se pudieron descargar datos de jornada\nVerifique su conexión de datos");
  // No button list of its own: the platform's default button.
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"OK"});
  EXPECT_EQ(state.jornada->jornada(), "8");
}

TEST_F(Selection, DownloadEndedWithoutFileSaysTheJornadaIsNotAvailable) {
  state.isInternet = true;
  driver.http().scriptFile("mg30.json", ScriptedOutcome::endedWithoutFile());
  open();
  pick(30);
  driver.advance(1000);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "Jornada no disponible");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(state.jornada->jornada(), "8");
}

TEST_F(Selection, UncachedJornadaOfflineOnlyRemovesThePicker) {
  state.choosen = "SM";
  open();
  pick(30);
  driver.advance(2000);
  EXPECT_EQ(driver.find("JornadaPickerWheel"), nullptr);
  EXPECT_TRUE(driver.http().requests().empty());
  EXPECT_EQ(title(), "Añadir quiniela para la Jornada 8");
  EXPECT_EQ(state.jornada->jornada(), "8");
  EXPECT_FALSE(state.choosen.has_value());
}

TEST_F(Selection, LeavingCancelsTheLiveDownloadButTheJornadaStillArrives) {
  state.isInternet = true;
  driver.http().scriptFile("mg30.json", ScriptedOutcome::answer(jornadaJson({.number = "30"}), 500));
  driver.http().scriptFile("live30.json", ScriptedOutcome::held());
  open();
  pick(30);
  driver.advance(1000);
  ASSERT_TRUE(driver.goTo("menu"));
  EXPECT_TRUE(requestsFor("live30.json").at(0).cancelled);
  EXPECT_FALSE(requestsFor("mg30.json").at(0).cancelled);
  driver.advance(500);
  EXPECT_EQ(state.jornada->jornada(), "30");
}

TEST_F(Selection, DownloadsWhoseTimerHadNotFiredStillStartAfterLeaving) {
  state.isInternet = true;
  driver.http().setDefault(ScriptedOutcome::held());
  open();
  pick(30);
  ASSERT_TRUE(driver.goTo("menu"));
  driver.advance(1000);
  ASSERT_EQ(requestsFor("live30.json").size(), 1u);
  EXPECT_FALSE(requestsFor("live30.json")[0].cancelled);
  EXPECT_EQ(requestsFor("mg30.json").size(), 1u);
}

TEST_F(Selection, WithoutAJornadaTheTitleHasNoNumber) {
  state.jornada.reset();
  open();
  EXPECT_EQ(title(), "Añadir quiniela para la Jornada ");
}

// On a 320x480 screen every row's title and detail end before its price, and
// the price, however long, stands whole before the choose button.
class NarrowSelection : public CouponScreenTest {
 protected:
  NarrowSelection() : CouponScreenTest(480) {}
};

TEST_F(NarrowSelection, TitlesKeepLeftOfPricesAndPricesLeftOfTheButtons) {
  state.current = jornadaDocument({.number = "8"});
  state.jornada = state.current;
  const std::vector<std::vector<std::string>> rows = {
      {"Directa 1 triple 3 dobles", "1 triple y 3 dobles - 24 apuestas", "18,00€", "SM"},
      {"Condicionada 6 triples", "2 a 4 variantes - 460 apuestas", "345,00€", "C-14-6-0"},
      {"Propia de catorce triples sin reducir", "todas las columnas del boleto de la jornada", "3.587.226,75€",
       "SM"},
  };
  std::string table = "cab;Filas";
  for (const auto& row : rows) table += "|" + row[0] + ";" + row[1] + ";" + row[2] + ";" + row[3];
  writeDocument("red.json", nlohmann::json{{"reducidas", {{"reducidas", table}}}}.dump());
  ASSERT_TRUE(driver.goTo("selquin"));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i][0]);
    const std::string index = std::to_string(i + 2);  // after the heading
    ui::Node* price = driver.find("price" + index);
    ui::Node* button = driver.find("choose" + index);
    ASSERT_TRUE(price && button) << driver.dumpTree();
    EXPECT_EQ(textOf("price" + index), rows[i][2]) << "the price is never cut";
    const ui::Box p = price->worldBounds();
    EXPECT_LE(p.right, button->worldBounds().left);
    for (ui::Node* text : price->parent()->findAll([&](const ui::Node& n) {
           return n.kind() == ui::NodeKind::Text && &n != price;
         })) {
      EXPECT_LE(text->worldBounds().right, p.left) << static_cast<ui::Text*>(text)->text();
    }
  }
}

}  // namespace
}  // namespace mg::app::testing
