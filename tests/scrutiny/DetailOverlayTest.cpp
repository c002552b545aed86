// The scrutiny detail: opened by a summary row, its rows of signs in black,
// green and red, and "Cerrar".
#include "app/core/HexColor.h"
#include "app/scrutiny/model/ColumnList.h"
#include "app/scrutiny/DetailSigns.h"
#include "tests/scrutiny/ScrutinyFixture.h"

namespace mg::app::testing {
namespace {

const std::string kSigns = "1X21X21X21X21X";

ui::Color green() {
  const auto rgb = hex("00bf16");
  return ui::Color::rgb(static_cast<float>(rgb->r), static_cast<float>(rgb->g), static_cast<float>(rgb->b));
}
const ui::Color kBlack = ui::Color::black();
const ui::Color kRed = ui::Color::rgb(1, 0, 0);

class DetailOverlayTest : public ScrutinyTest {
 protected:
  // The screen with the results of jornada 20 from `ultima` of jornada 21.
  void openWithFinishedJornada(const std::string& columns) {
    selectJornada("20");
    cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
    open();
    readColumns(columns);
    pickJornada(20);
    scrutinize();
  }
  // What `result` lists, line by line.
  std::vector<std::string> resultLines() {
    std::vector<std::string> lines;
    if (!state.result) return lines;
    for (std::size_t i = 0; i < state.result->size(); ++i) lines.push_back(state.result->head(i));
    return lines;
  }
  ui::TableView* list() { return dynamic_cast<ui::TableView*>(driver.stage().root().findByName("detailList")); }
  int detailRows() { return list() ? list()->rowCount() : -1; }
  ui::Text* sign(int row, int position) {
    auto* table = list();
    if (!table) return nullptr;
    auto* rowView = table->rowView(row);
    if (!rowView) return nullptr;
    return dynamic_cast<ui::Text*>(rowView->findByName("sign" + std::to_string(position)));
  }
  // The signs of a row as drawn, and their colors as letters: k black, g green, r red.
  std::string rowSigns(int row) {
    std::string text;
    for (int p = 1; p <= 16; ++p)
      if (auto* s = sign(row, p)) text += s->text();
    return text;
  }
  std::string rowColors(int row) {
    std::string text;
    for (int p = 1; p <= 16; ++p) {
      auto* s = sign(row, p);
      if (!s) continue;
      const auto c = s->style().color;
      text += c == kBlack ? 'k' : c == green() ? 'g' : c == kRed ? 'r' : '?';
    }
    return text;
  }
};

TEST_F(DetailOverlayTest, GreenIsTheHexColorCutToTwoDecimals) {
  EXPECT_EQ(green(), ui::Color::rgb(0, 0.74f, 0.08f));
  EXPECT_EQ(DetailOverlay::colorOf(SignMark::Hit), green());
  EXPECT_EQ(DetailOverlay::colorOf(SignMark::Miss), kRed);
  EXPECT_EQ(DetailOverlay::colorOf(SignMark::NoResult), kBlack);
}

TEST_F(DetailOverlayTest, RowTapOpensTheDetailOfThatCount) {
  openWithFinishedJornada(kSigns + "01\n" + kSigns.substr(0, 13) + "101\n" + kSigns + "MM\n");
  tapSummaryRow(14);
  EXPECT_EQ(driver.scenes().getOverlayName(), "resul");
  EXPECT_EQ(state.escena, "result");
  EXPECT_EQ(resultLines(), (std::vector<std::string>{kSigns + "01", kSigns + "MM"}));
  EXPECT_NE(driver.findText("Detalle de Jugadas"), nullptr);
  EXPECT_NE(driver.findText("Cerrar"), nullptr);
  ASSERT_EQ(detailRows(), 2);
  EXPECT_EQ(rowSigns(1), kSigns + "01");
  EXPECT_EQ(rowSigns(2), kSigns + "MM");
}

TEST_F(DetailOverlayTest, FourteenHitsAreGreenAndTheGoalsBlack) {
  openWithFinishedJornada(kSigns + "01\n");
  tapSummaryRow(14);
  EXPECT_EQ(rowColors(1), "ggggggggggggggkk");
}

TEST_F(DetailOverlayTest, MissesAreRed) {
  // Rows 1, 2 and 14 missed.
  openWithFinishedJornada("21" + kSigns.substr(2, 11) + "1M0\n");
  tapSummaryRow(11);
  ASSERT_EQ(detailRows(), 1);
  EXPECT_EQ(rowColors(1), "rrgggggggggggrkk");
}

TEST_F(DetailOverlayTest, UnfinishedRowsAreBlackInEveryLine) {
  selectJornada("20");
  setCurrent("20");
  cache("live20.json", liveJson(liveList(kSigns, 3)));
  open();
  readColumns("1X2XXXXXXXXXXX00\n22222222222222M1\n");
  pickJornada(20);
  scrutinize();
  tapSummaryRow(14);
  EXPECT_EQ(rowColors(1), "gggkkkkkkkkkkkkk");
  driver.tapText("Cerrar");
  driver.advance(300);
  tapSummaryRow(12);
  EXPECT_EQ(rowColors(1), "rrgkkkkkkkkkkkkk");
}

TEST_F(DetailOverlayTest, BeforeAnyJornadaEverySignIsBlack) {
  open();
  readColumns(kSigns + "01\n");
  scrutinize();
  tapSummaryRow(14);
  EXPECT_EQ(rowColors(1), "kkkkkkkkkkkkkkkk");
}

TEST_F(DetailOverlayTest, CountWithoutColumnsGivesAnEmptyList) {
  openWithFinishedJornada(kSigns + "01\n");
  tapSummaryRow(5);
  EXPECT_TRUE(resultLines().empty());
  EXPECT_NE(driver.findText("Detalle de Jugadas"), nullptr);
  EXPECT_EQ(detailRows(), 0);
}

TEST_F(DetailOverlayTest, BlankLineBetweenTwoColumnsLeavesTwoRows) {
  open();
  readColumns(kSigns + "01\n\n" + kSigns + "22\n");
  scrutinize();
  tapSummaryRow(14);
  EXPECT_EQ(resultLines(), (std::vector<std::string>{kSigns + "01", "", kSigns + "22"}));
  ASSERT_EQ(detailRows(), 2);
  EXPECT_EQ(rowSigns(1), kSigns + "01");
  EXPECT_EQ(rowSigns(2), kSigns + "22");
}

TEST_F(DetailOverlayTest, LinesOfThirteenBytesOrFewerGetNoRow) {
  open();
  readColumns("1X21X21X21X21\n1X21X21X21X21X\n1X2\n");
  scrutinize();
  tapSummaryRow(14);
  ASSERT_EQ(detailRows(), 1);
  EXPECT_EQ(rowSigns(1), "1X21X21X21X21X");
}

TEST_F(DetailOverlayTest, LongLinesShowSixteenSignsAndNoCarriageReturn) {
  open();
  readColumns(kSigns + "01XXXX\r\n" + kSigns + "0\r\n");
  scrutinize();
  tapSummaryRow(14);
  ASSERT_EQ(detailRows(), 2);
  EXPECT_EQ(rowSigns(1), kSigns + "01");
  EXPECT_EQ(rowSigns(2), kSigns + "0");
  EXPECT_EQ(sign(2, 16), nullptr);
}

TEST_F(DetailOverlayTest, SignLinesAreCentredUnderTheTitleAndKeepTheirPlacesInShortLines) {
  open();
  readColumns(kSigns + "01\n" + kSigns + "\n");
  scrutinize();
  tapSummaryRow(14);
  ASSERT_EQ(detailRows(), 2);
  auto middle = [](const ui::Node* node) {
    const ui::Box box = node->worldBounds();
    return (box.left + box.right) / 2;
  };
  const ui::Node* title = driver.findText("Detalle de Jugadas");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(sign(1, 1), nullptr);
  ASSERT_NE(sign(1, 16), nullptr);
  // The first and last places lie as far left and right of the title's middle.
  EXPECT_NEAR((middle(sign(1, 1)) + middle(sign(1, 16))) / 2, middle(title), 1.0f);
  EXPECT_LT(middle(sign(1, 1)), middle(title) - 100);
  // A line without the goals is not shifted: each sign stays under its row's place.
  for (int p : {1, 7, 14}) {
    SCOPED_TRACE(p);
    ASSERT_NE(sign(2, p), nullptr);
    EXPECT_FLOAT_EQ(sign(2, p)->x, sign(1, p)->x);
  }
}

TEST_F(DetailOverlayTest, CerrarUncoversTheScrutinizerAsItWas) {
  openWithFinishedJornada(kSigns + "01\n");
  const std::string results = resultsText();
  tapSummaryRow(14);
  ASSERT_TRUE(driver.tapText("Cerrar"));
  driver.advance(300);
  EXPECT_EQ(driver.scenes().overlay(), nullptr);
  EXPECT_EQ(driver.stage().root().findByName("detailList"), nullptr);
  EXPECT_EQ(driver.currentScene(), "escruta");
  EXPECT_EQ(resultsText(), results);
  EXPECT_EQ(summaryRows(), 14);
  EXPECT_EQ(summaryRow(14), "1 aciertos de 14");
  EXPECT_EQ(fileLabel(), "Marcagoles20.txt");
}

TEST_F(DetailOverlayTest, TouchesDoNotReachTheScrutinizerBeneath) {
  openWithFinishedJornada(kSigns + "01\n");
  tapSummaryRow(14);
  const int backs = state.backs;
  auto* escrutar = driver.stage().root().findText("Escrutar");
  ASSERT_NE(escrutar, nullptr);
  const auto at = escrutar->worldBounds();
  const float x = (at.left + at.right) / 2, y = (at.top + at.bottom) / 2;
  driver.touchAt(x, y, ui::TouchPhase::Began);
  driver.touchAt(x, y, ui::TouchPhase::Ended);
  driver.settle();
  EXPECT_EQ(state.backs, backs);
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(driver.scenes().getOverlayName(), "resul");
}

// What the back key does from the detail (escena is "result", not "menu").
TEST_F(DetailOverlayTest, LeavingForTheMenuClosesTheDetail) {
  openWithFinishedJornada(kSigns + "01\n");
  tapSummaryRow(14);
  driver.scenes().removeHidden();
  driver.scenes().gotoScene("menu");
  driver.advance(300);
  EXPECT_EQ(driver.scenes().overlay(), nullptr);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_EQ(state.escena, "menu");
}

TEST_F(DetailOverlayTest, WithoutResultsParameterEverySignIsBlack) {
  open();
  state.result = ColumnList::ofLines({kSigns + "01"});
  ASSERT_TRUE(driver.scenes().showOverlay("resul"));
  driver.advance(300);
  EXPECT_EQ(rowColors(1), "kkkkkkkkkkkkkkkk");
}

TEST_F(DetailOverlayTest, ManyColumnsOpenWithOnlyTheVisibleRowsDrawn) {
  open();
  std::string file;
  file.reserve(17 * 200000);
  for (int i = 0; i < 200000; ++i) file += kSigns + "01\n";
  readColumns(file);
  scrutinize();
  tapSummaryRow(14);
  ASSERT_EQ(detailRows(), 200000);
  EXPECT_LT(list()->renderedRows().size(), 40u);
}

}  // namespace
}  // namespace mg::app::testing
