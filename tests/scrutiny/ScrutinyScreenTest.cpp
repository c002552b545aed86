// The scrutinizer screen: what it shows, its alerts, the file pick, the
// jornada picker, the scrutiny with its summary, the panel and the pacing.
#include "tests/scrutiny/ScrutinyFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TableView.h"

namespace mg::app::testing {
namespace {

const std::string kSigns = "1X21X21X21X21X";

// A column that matches kSigns on its first `hits` rows and misses the rest.
std::string columnWithHits(int hits) {
  std::string column = kSigns;
  for (int i = hits; i < 14; ++i) column[static_cast<std::size_t>(i)] = column[static_cast<std::size_t>(i)] == '1' ? '2' : '1';
  return column + "01";
}

using ScrutinyScreen = ScrutinyTest;

TEST_F(ScrutinyScreen, FreshScreen) {
  open();
  EXPECT_EQ(state.escena, "escruta");
  for (const char* button : {"Leer archivo de desarrollo", "Seleccionar jornada", "Escrutar"})
    EXPECT_NE(driver.findText(button), nullptr) << button;
  EXPECT_EQ(fileLabel(), "");
  EXPECT_EQ(resultsText(), "*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n");
  EXPECT_EQ(summaryRows(), 0);
  EXPECT_NE(driver.stage().root().findText("Volver a Inicio"), nullptr);
  for (const auto& slot : screen()->results().rows) EXPECT_EQ(slot, "*");
}

// Before a file is read one line in the empty list tells what to do; it
// overlaps nothing the screen places, and goes once a file is read.
TEST_F(ScrutinyScreen, StartHintUntilAFileIsRead) {
  open();
  auto* hint = driver.stage().root().findByName("startHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(ui::isOnScreen(driver.stage(), *hint));
  EXPECT_EQ(static_cast<ui::Text*>(hint)->text(), "Lea un archivo y pulse Escrutar");
  const ui::Box box = hint->worldBounds();
  const ui::Box list = summary()->worldBounds();
  EXPECT_GE(box.left, list.left);
  EXPECT_LE(box.right, list.right);
  for (const char* other : {"Leer archivo de desarrollo", "Seleccionar jornada", "Escrutar", "Volver a Inicio"}) {
    const ui::Node* node = driver.stage().root().findText(other);
    ASSERT_NE(node, nullptr) << other;
    const ui::Box b = node->worldBounds();
    EXPECT_TRUE(b.bottom <= box.top || b.top >= box.bottom || b.right <= box.left || b.left >= box.right) << other;
  }
  const ui::Box results = driver.find("resultsText")->worldBounds();
  EXPECT_LE(results.right, box.left);

  readColumns("1X21X21X21X21X01\n");
  EXPECT_FALSE(ui::isOnScreen(driver.stage(), *hint));
}

// The rounded ends of a pill are as wide as its height together; a label
// running into them touches the button's edge.
TEST_F(ScrutinyScreen, EveryButtonLabelKeepsClearOfItsRoundedEnds) {
  open();
  for (const char* label : {"Leer archivo de desarrollo", "Seleccionar jornada", "Escrutar"}) {
    SCOPED_TRACE(label);
    ui::Node* text = driver.findText(label);
    ASSERT_NE(text, nullptr);
    auto* button = dynamic_cast<ui::Button*>(text->parent());
    ASSERT_NE(button, nullptr);
    const ui::Box box = button->worldBounds();
    EXPECT_LE(text->width() + box.height(), box.width());
    const ui::Box inside = text->worldBounds();
    EXPECT_GE(inside.left, box.left);
    EXPECT_LE(inside.right, box.right);
  }
  // The two buttons of the jornada row stay apart.
  const ui::Box select = driver.findText("Seleccionar jornada")->parent()->worldBounds();
  const ui::Box run = driver.findText("Escrutar")->parent()->worldBounds();
  EXPECT_LT(select.right, run.left);
}

TEST_F(ScrutinyScreen, DownloadsNothing) {
  selectJornada("20");
  setCurrent("20");
  cache("live20.json", liveJson(liveList(kSigns, 14)));
  open();
  readColumns(columnWithHits(14) + "\n");
  pickJornada(20);
  scrutinize();
  EXPECT_TRUE(driver.http().requests().empty());
}

TEST_F(ScrutinyScreen, PanelTitleLeadsToTheMenu) {
  open();
  ASSERT_TRUE(driver.tap("SlidePanel"));
  driver.advance(300);
  ASSERT_TRUE(driver.tapText("Volver a Inicio"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_EQ(state.escena, "menu");
}

// --- reading the column file ------------------------------------------------

TEST_F(ScrutinyScreen, PickedFileNamesTheLabel) {
  open();
  readColumns("111\n", "Marcagoles7.txt");
  ASSERT_EQ(driver.fileManager().pickRequests().size(), 1u);
  EXPECT_EQ(driver.fileManager().pickRequests()[0], "text/plain");
  EXPECT_EQ(driver.fileManager().pickTitles()[0], "Seleccione archivo a escrutar");
  EXPECT_EQ(fileLabel(), "Marcagoles7.txt");
  EXPECT_EQ(screen()->columnFile(), "Marcagoles7.txt");
  EXPECT_FALSE(driver.alertOpen());
}

TEST_F(ScrutinyScreen, UnreadablePickShowsItsAlert) {
  open();
  driver.fileManager().scriptPickResult(platform::PickResult{false, "", 2});
  ASSERT_TRUE(driver.tapText("Leer archivo de desarrollo"));
  driver.settle();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Error");
  EXPECT_EQ(driver.alertText(), "Error leyendo.\nComprube permiso de lectura/escritura de la aplicación.");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_TRUE(driver.pressAlertButton("Ok"));
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(fileLabel(), "");
}

TEST_F(ScrutinyScreen, OtherPickFailuresAreSilentAndKeepTheFileRead) {
  open();
  readColumns("111\n", "first.txt");
  for (int code : {0, 1, 3, 7}) {
    driver.fileManager().scriptPickResult(platform::PickResult{false, "", code});
    ASSERT_TRUE(driver.tapText("Leer archivo de desarrollo"));
    driver.settle();
    EXPECT_FALSE(driver.alertOpen()) << code;
    EXPECT_EQ(fileLabel(), "first.txt") << code;
  }
}

// --- the alerts of the scrutiny ---------------------------------------------

TEST_F(ScrutinyScreen, ScrutinyWithoutAFile) {
  open();
  const int backs = state.backs;
  scrutinize();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Escrutador de Quiniela");
  EXPECT_EQ(driver.alertText(), "Debe seleccionar un archivo as escrutar\nPulse Leer Archivo");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(state.backs, backs);
  EXPECT_EQ(summaryRows(), 0);
}

TEST_F(ScrutinyScreen, ScrutinyOfACopyThatIsGone) {
  open();
  readColumns("111\n", "gone.txt");
  ASSERT_TRUE(driver.files().remove(platform::Folder::Temporary, "gone.txt"));
  const int backs = state.backs;
  scrutinize();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Escrutador de Quiniela");
  EXPECT_EQ(driver.alertText(), "No se encontró el archivo: \nPulse Leer Archivo");
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(state.backs, backs);
  EXPECT_EQ(summaryRows(), 0);
}

// A file manager that reports a name reaching outside the temporary folder,
// or a folder, gets the same alert: nothing outside the copy is ever read.
TEST_F(ScrutinyScreen, PickedNameOutsideTheTemporaryFolderIsNotFound) {
  ASSERT_TRUE(std::filesystem::create_directories(driver.folders().temporary / "folder.txt"));
  for (const char* name : {"../bat.json", "/etc/passwd", "folder.txt", ""}) {
    open();
    driver.fileManager().scriptPickResult(platform::PickResult{true, name, 0});
    ASSERT_TRUE(driver.tapText("Leer archivo de desarrollo"));
    driver.settle();
    scrutinize();
    ASSERT_TRUE(driver.alertOpen()) << name;
    EXPECT_NE(driver.alertText().find("Pulse Leer Archivo"), std::string::npos) << name;
    driver.pressAlertButton("Ok");
    EXPECT_EQ(summaryRows(), 0) << name;
    driver.scenes().removeHidden();
    driver.goTo("menu");
    driver.scenes().removeHidden();
  }
}

// --- the scrutiny -----------------------------------------------------------

TEST_F(ScrutinyScreen, BeforeAnyJornadaEveryColumnHasFourteen) {
  open();
  readColumns("1X2\n\n" + columnWithHits(3) + "\nxxxxxxxxxxxxxxxx\n");
  scrutinize();
  ASSERT_EQ(summaryRows(), 14);
  EXPECT_EQ(summaryRow(14), "4 aciertos de 14");
  for (int k = 13; k >= 1; --k) EXPECT_EQ(summaryRow(k), "0 aciertos de " + std::to_string(k));
}

TEST_F(ScrutinyScreen, HitCountsFromFourteenDownToOne) {
  selectJornada("20");
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  std::string file;
  // k columns with k hits for k from 1 to 14, and two with none.
  for (int k = 1; k <= 14; ++k)
    for (int i = 0; i < k; ++i) file += columnWithHits(k) + "\n";
  file += columnWithHits(0) + "\n\n";
  readColumns(file);
  pickJornada(20);
  scrutinize();
  ASSERT_EQ(summaryRows(), 14);
  for (int k = 14; k >= 1; --k) EXPECT_EQ(summaryRow(k), std::to_string(k) + " aciertos de " + std::to_string(k));
  EXPECT_EQ(screen()->tally().count(0), 2u);
  EXPECT_EQ(screen()->tally().total(), 107u);
}

// Filled rows that meet at fractions of a pixel leave seams on some rows
// only; every row instead carries its own line, and no row is filled.
TEST_F(ScrutinyScreen, EverySummaryRowEndsInOneSeparatorAndNoRowIsFilled) {
  open();
  readColumns(columnWithHits(14) + "\n");
  scrutinize();
  ASSERT_EQ(summaryRows(), 14);
  auto* list = summary();
  for (int row = 1; row <= 14; ++row) {
    SCOPED_TRACE(row);
    list->scrollToIndex(row);
    driver.settle();
    ui::Group* view = list->rowView(row);
    ASSERT_NE(view, nullptr);
    int separators = 0;
    for (const auto& child : view->children()) {
      auto* rect = dynamic_cast<ui::Rect*>(child.get());
      if (!rect) continue;
      if (rect->name == "separator") {
        ++separators;
        EXPECT_FLOAT_EQ(rect->y + rect->height(), list->rowTop(row + 1) - list->rowTop(row));
      } else {
        EXPECT_EQ(rect->fill.a, 0.f) << "row background is filled";
      }
    }
    EXPECT_EQ(separators, 1);
  }
}

TEST_F(ScrutinyScreen, RowFourteenDifferingCountsAsThirteen) {
  selectJornada("20");
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  readColumns(kSigns.substr(0, 13) + "201\r\n");
  pickJornada(20);
  scrutinize();
  EXPECT_EQ(summaryRow(14), "0 aciertos de 14");
  EXPECT_EQ(summaryRow(13), "1 aciertos de 13");
}

TEST_F(ScrutinyScreen, CurrentJornadaWithThreeMatchesFinished) {
  selectJornada("20");
  setCurrent("20");
  cache("live20.json", liveJson(liveList(kSigns, 3)));
  cache("mg21.json", jornadaBody("21", "", ultimaList("22222222222222")));
  open();
  readColumns("22222222222222\n1X2XXXXXXXXXXX\nX1X\n");
  pickJornada(20);
  EXPECT_EQ(resultsText(),
            "J: 20\n\n1. 1\n2. X\n3. 2\n4. *\n5. *\n6. *\n7. *\n8. *\n9. *\n10. *\n11. *\n12. *\n13. *\n14. *\n");
  scrutinize();
  EXPECT_EQ(summaryRow(14), "1 aciertos de 14");
  EXPECT_EQ(summaryRow(12), "1 aciertos de 12");
  EXPECT_EQ(summaryRow(11), "1 aciertos de 11");
  for (int k = 10; k >= 1; --k) EXPECT_EQ(summaryRow(k), "0 aciertos de " + std::to_string(k));
}

TEST_F(ScrutinyScreen, BlankLineWithEveryResultKnownHasNoRow) {
  selectJornada("20");
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  readColumns(columnWithHits(14) + "\n\n" + columnWithHits(14) + "\n");
  pickJornada(20);
  scrutinize();
  EXPECT_EQ(summaryRow(14), "2 aciertos de 14");
  for (int k = 13; k >= 1; --k) EXPECT_EQ(summaryRow(k), "0 aciertos de " + std::to_string(k));
  EXPECT_EQ(screen()->tally().count(0), 1u);
}

TEST_F(ScrutinyScreen, BlankLineGetsAHitForEachRowWithoutResult) {
  selectJornada("20");
  setCurrent("20");
  cache("live20.json", liveJson(liveList(kSigns, 10)));
  open();
  readColumns(columnWithHits(14) + "\n\n");
  pickJornada(20);
  scrutinize();
  EXPECT_EQ(summaryRow(4), "1 aciertos de 4");
}

TEST_F(ScrutinyScreen, SecondScrutinyReplacesTheRows) {
  open();
  readColumns("1\n2\n3\n", "a.txt");
  scrutinize();
  EXPECT_EQ(summaryRow(14), "3 aciertos de 14");
  readColumns("1\n", "b.txt");
  scrutinize();
  EXPECT_EQ(summaryRows(), 14);
  EXPECT_EQ(summaryRow(14), "1 aciertos de 14");
}

TEST_F(ScrutinyScreen, ScrutinyUsesTheFileAsItIsNow) {
  open();
  readColumns("1\n", "a.txt");
  scrutinize();
  ASSERT_TRUE(driver.files().write(platform::Folder::Temporary, "a.txt", "1\n2\n"));
  scrutinize();
  EXPECT_EQ(summaryRow(14), "2 aciertos de 14");
}

// --- choosing the jornada ---------------------------------------------------

TEST_F(ScrutinyScreen, PickerStartsOnTheSelectedJornadaWithDates) {
  selectJornada("24");
  setCurrent("25");
  for (int i = 22; i <= 25; ++i) cache("mg" + std::to_string(i) + ".json", jornadaBody(std::to_string(i), "d" + std::to_string(i)));
  open();
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->labelCount(), 90);
  EXPECT_EQ(wheel->getValue().label, "24 - d24");
  EXPECT_NE(driver.stage().root().findText("23 - d23"), nullptr);
  EXPECT_EQ(driver.stage().root().findText("22 - d22"), nullptr);
  // A second press opens no second picker.
  driver.tapText("Seleccionar jornada");
  EXPECT_EQ(driver.stage().root().findAllByName("JornadaPicker").size(), 1u);
}

TEST_F(ScrutinyScreen, OkChoosesTheJornadaAndRemovesThePicker) {
  selectJornada("20");
  setCurrent("25");
  cache("mg21.json", jornadaBody("21", "d21", ultimaList(kSigns)));
  open();
  readColumns(columnWithHits(14) + "\n");
  scrutinize();
  ASSERT_EQ(summaryRows(), 14);
  pickJornada(20);
  EXPECT_EQ(driver.stage().root().findByName("JornadaPicker"), nullptr);
  EXPECT_EQ(resultsText().substr(0, 12), "J: 20\n\n1. 1\n");
  for (int row = 1; row <= 14; ++row) EXPECT_EQ(screen()->results().row(row), kSigns.substr(static_cast<std::size_t>(row - 1), 1));
  EXPECT_EQ(screen()->results().row(15), "*");
  EXPECT_EQ(screen()->results().row(16), "*");
  // Choosing empties the summary until the next scrutiny.
  EXPECT_EQ(summaryRows(), 0);
  scrutinize();
  EXPECT_EQ(summaryRow(14), "1 aciertos de 14");
}

TEST_F(ScrutinyScreen, JornadaWhoseNextDocumentWasNeverDownloaded) {
  selectJornada("20");
  setCurrent("25");
  cache("mg20.json", jornadaBody("20", "", ultimaList("22222222222222")));
  open();
  pickJornada(20);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "Info");
  EXPECT_EQ(driver.alertText(), "Jornada no disponible.");
  // One button: the platform's default.
  EXPECT_EQ(driver.alertButtons().size(), 1u);
  EXPECT_NE(driver.alertButtons()[0], "Ok");
  EXPECT_EQ(resultsText(), "*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n");
}

TEST_F(ScrutinyScreen, UnavailableJornadaKeepsTheResultsAndTheSummary) {
  selectJornada("20");
  setCurrent("25");
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  cache("mg11.json", "<html>");
  open();
  readColumns(columnWithHits(13) + "\n");
  pickJornada(20);
  scrutinize();
  const std::string before = resultsText();
  pickJornada(10);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "Jornada no disponible.");
  EXPECT_EQ(resultsText(), before);
  EXPECT_EQ(summaryRows(), 14);
  EXPECT_EQ(summaryRow(13), "1 aciertos de 13");
}

TEST_F(ScrutinyScreen, CurrentLiveDocumentMissingIsUnavailable) {
  selectJornada("20");
  setCurrent("20");
  // The next document exists but is not where the current jornada's results are.
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  pickJornada(20);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "Jornada no disponible.");
}

TEST_F(ScrutinyScreen, WithoutCurrentTheCachedCurrentDocumentDecides) {
  selectJornada("20");
  cache("current.json", jornadaBody("20"));
  cache("live20.json", liveJson(liveList(kSigns, 1)));
  open();
  pickJornada(20);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(screen()->results().row(1), "1");
  EXPECT_EQ(screen()->results().row(2), "*");
}

TEST_F(ScrutinyScreen, WithoutAnyCurrentDocumentTheNextJornadaIsRead) {
  selectJornada("20");
  cache("live20.json", liveJson(liveList("22222222222222", 14)));
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  pickJornada(20);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(screen()->results().row(1), "1");
}

TEST_F(ScrutinyScreen, FileAndJornadaInEitherOrder) {
  selectJornada("20");
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  pickJornada(20);
  readColumns(columnWithHits(12) + "\n");
  scrutinize();
  EXPECT_EQ(summaryRow(12), "1 aciertos de 12");
}

// --- advert pacing ----------------------------------------------------------

TEST_F(ScrutinyScreen, CreationCountsAndShowsTheInterstitialPastFour) {
  const std::pair<int, int> cases[] = {{0, 1}, {3, 4}, {4, 0}, {9, 0}};
  for (const auto& [before, after] : cases) {
    driver.ads().clearCalls();
    state.backs = before;
    open();
    EXPECT_EQ(state.backs, after) << before;
    EXPECT_EQ(interstitialShows(), after == 0 ? 1 : 0) << before;
    driver.scenes().removeHidden();
    driver.goTo("menu");
    driver.scenes().removeHidden();
  }
}

TEST_F(ScrutinyScreen, EveryFifthVisitShowsTheInterstitial) {
  for (int visit = 1; visit <= 10; ++visit) {
    open();
    driver.scenes().removeHidden();
    driver.goTo("menu");
    driver.scenes().removeHidden();
  }
  EXPECT_EQ(interstitialShows(), 2);
  EXPECT_EQ(state.backs, 0);
}

TEST_F(ScrutinyScreen, ScrutinyCountsWithoutTheTest) {
  state.backs = 3;
  open();  // 4
  readColumns("1\n");
  scrutinize();
  EXPECT_EQ(state.backs, 5);
  scrutinize();
  EXPECT_EQ(state.backs, 6);
  EXPECT_EQ(interstitialShows(), 0);
}

TEST_F(ScrutinyScreen, RowTapCountsWithoutTheTest) {
  state.backs = 3;
  open();
  readColumns("1X21X21X21X21X01\n");
  scrutinize();  // 5
  tapSummaryRow(14);
  EXPECT_EQ(state.backs, 6);
  EXPECT_EQ(interstitialShows(), 0);
}

}  // namespace
}  // namespace mg::app::testing

namespace mg::app::testing {
namespace {

// On one thread (the browser) the screen scores a slice at a time on the
// loop, and the summary comes once the whole file is scored, the same as
// scored in one go.
class SlicedScrutinyScreen : public ScrutinyTest {
 protected:
  SlicedScrutinyScreen() { settings.scrutinySliceMs = 1; }
};

TEST_F(SlicedScrutinyScreen, SummaryComesWhenTheLastSliceIsScored) {
  selectJornada("20");
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  std::string file;
  for (int k = 1; k <= 14; ++k)
    for (int i = 0; i < k * 2000; ++i) file += columnWithHits(k) + "\n";  // 3.6 MB: several slices
  readColumns(file);
  pickJornada(20);
  ASSERT_TRUE(driver.tapText("Escrutar"));
  EXPECT_EQ(summaryRows(), 0);  // nothing yet: the first slice runs on the next turn
  driver.advance(2000);
  ASSERT_EQ(summaryRows(), 14);
  for (int k = 14; k >= 1; --k) EXPECT_EQ(summaryRow(k), std::to_string(k * 2000) + " aciertos de " + std::to_string(k));
}

TEST_F(SlicedScrutinyScreen, SummaryIsDrawnOnATurnAfterTheScoring) {
  // A turn spends its whole time scoring: the summary and the prizes in the
  // same turn would make its frame longer than a turn.
  selectJornada("20");
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  open();
  std::string file;
  for (int k = 1; k <= 14; ++k) file += columnWithHits(k) + "\n";  // scored in the first turn
  readColumns(file);
  pickJornada(20);
  ASSERT_TRUE(driver.tapText("Escrutar"));
  driver.advance(1);  // the turn that scores the whole file
  EXPECT_EQ(summaryRows(), 0);
  driver.advance(1);  // the next one shows it
  ASSERT_EQ(summaryRows(), 14);
  for (int k = 14; k >= 1; --k) EXPECT_EQ(summaryRow(k), "1 aciertos de " + std::to_string(k));
  ASSERT_NE(screen()->prizes(), nullptr);
  EXPECT_FALSE(screen()->prizes()->shown().has_value()) << "the prizes come on turns of their own";
  driver.advance(2);  // decided, then laid out
  EXPECT_TRUE(screen()->prizes()->shown().has_value());
}

TEST_F(SlicedScrutinyScreen, LeavingTheScreenStopsTheScoring) {
  open();
  std::string file;
  for (int i = 0; i < 200000; ++i) file += columnWithHits(i % 15) + "\n";
  readColumns(file);
  ASSERT_TRUE(driver.tapText("Escrutar"));
  ASSERT_TRUE(driver.goTo("menu"));
  driver.advance(2000);  // the scene is gone: no slice may touch it
  EXPECT_EQ(driver.currentScene(), "menu");
}

}  // namespace
}  // namespace mg::app::testing
