#include "tests/info/InfoFixture.h"

#include "app/info/InfoTabs.h"
#include "app/screens/menu/SlidePanel.h"
#include "platform/ui/Image.h"

namespace mg::app::testing {
namespace {

const std::vector<std::string> kAllTabs = {"Comentarios", "Pronóstico", "Horarios", "Clasificación",
                                           "Análisis",    "Histórico",  "J.Anterior"};

TEST_F(InfoScreenTest, OpensOnNoTabWithBackgroundBarsAndPanel) {
  open(realDocument());
  EXPECT_EQ(state.escena, "info");
  EXPECT_NE(driver.findImage("menu.png"), nullptr);
  ASSERT_NE(bar("upperBar"), nullptr);
  ASSERT_NE(bar("lowerBar"), nullptr);
  EXPECT_EQ(bar("upperBar")->selectedId(), "");
  EXPECT_EQ(bar("lowerBar")->selectedId(), "");
  for (const char* label : {"Comentarios", "Pronóstico", "Horarios", "Clasific.", "Análisis", "Histórico", "J.Anterior"})
    EXPECT_NE(driver.findText(label), nullptr) << label;
  EXPECT_EQ(driver.findAllImages("tabbaricondef.png").size(), 7u);
  EXPECT_EQ(driver.findImage("tabbariconover.png"), nullptr);
  EXPECT_EQ(contentCount(), 0u);
  EXPECT_NE(driver.find("SlidePanel"), nullptr);
  EXPECT_EQ(info()->selectedTab(), "");
}

TEST_F(InfoScreenTest, BarsSitOnTopOfTheScreenAndTheContentBelowThem) {
  open(realDocument());
  EXPECT_EQ(bar("upperBar")->worldBounds().top, 0);
  EXPECT_EQ(bar("upperBar")->worldBounds().height(), 40);
  EXPECT_EQ(bar("lowerBar")->worldBounds().top, 40);
  EXPECT_EQ(bar("lowerBar")->worldBounds().width(), 320);
  auto* background = driver.findImage("menu.png");
  EXPECT_EQ(background->worldBounds().width(), 320);
  EXPECT_EQ(background->worldBounds().height(), 480);
  press("Pronóstico");
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->worldBounds().top, 80);
  EXPECT_EQ(table()->viewHeight(), 400);
}

TEST_F(InfoScreenTest, ClasificacionIsMarkedInTheLowerBarOnlyAndOpensOnPrimera) {
  open(realDocument());
  press("Clasificación");
  EXPECT_EQ(bar("lowerBar")->selectedId(), "Clasificación");
  EXPECT_EQ(bar("upperBar")->selectedId(), "");
  EXPECT_EQ(driver.findAllImages("tabbariconover.png").size(), 1u);
  auto* label = bar("lowerBar")->tabLabel("Clasificación");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->style().color, ui::Color::rgb(1, 0, 0));
  EXPECT_EQ(bar("lowerBar")->tabLabel("Análisis")->style().color, ui::Color::white());
  // The Primera overall table: its division and kind labels are the red ones.
  EXPECT_EQ(cell(1, "Primera")->style().color, ui::Color::rgb(1, 0, 0));
  EXPECT_EQ(cell(1, "GENERAL")->style().color, ui::Color::rgb(1, 0, 0));
  EXPECT_EQ(text(2, "c2"), "  Salinera");
}

TEST_F(InfoScreenTest, AnUpperTabUnmarksTheLowerBar) {
  open(realDocument());
  press("J.Anterior");
  press("Horarios");
  EXPECT_EQ(bar("upperBar")->selectedId(), "Horarios");
  EXPECT_EQ(bar("lowerBar")->selectedId(), "");
  EXPECT_EQ(info()->selectedTab(), "Horarios");
}

TEST_F(InfoScreenTest, PressingTabsInTurnLeavesExactlyOneContent) {
  // Comments and analysis empty: their empty-state text must go too.
  auto document = realDocument();
  nlohmann::json whole = document.json();
  whole["quiniela"]["comentarios"] = "No disponible";
  whole["quiniela"]["los5mas"] = "";
  open(*JornadaDocument::fromJson(whole));
  for (int round = 0; round < 2; ++round) {
    for (const auto& id : kAllTabs) {
      press(id);
      EXPECT_EQ(contentCount(), 1u) << id;
      EXPECT_TRUE(panelOnTop()) << id;
      const bool empty = id == "Comentarios" || id == "Análisis";
      EXPECT_EQ(driver.stage().root().findAllByName("emptyState").size(), empty ? 1u : 0u) << id;
    }
  }
}

TEST_F(InfoScreenTest, PanelStaysInFrontAfterAStandingsViewSwitch) {
  open(realDocument());
  press("Clasificación");
  ASSERT_TRUE(driver.tap(cell(1, "SECUENCIAS")));
  EXPECT_EQ(contentCount(), 1u);
  EXPECT_TRUE(panelOnTop());
  // The bars are not redrawn: "Clasific." stays marked.
  EXPECT_EQ(bar("lowerBar")->selectedId(), "Clasificación");
}

TEST_F(InfoScreenTest, PanelTitleLeadsToTheMenuAndTheScreenComesBackUnmarked) {
  open(realDocument());
  press("Histórico");
  ASSERT_TRUE(driver.tap("SlidePanel"));
  driver.advance(300);
  ASSERT_TRUE(driver.tapText("Volver a Inicio"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_EQ(state.escena, "menu");
  // The menu discards the hidden screens before it switches back here.
  driver.scenes().removeHidden();
  EXPECT_EQ(driver.scenes().scene("info"), nullptr);
  ASSERT_TRUE(driver.goTo("info"));
  EXPECT_EQ(state.escena, "info");
  EXPECT_EQ(info()->selectedTab(), "");
  EXPECT_EQ(bar("lowerBar")->selectedId(), "");
  EXPECT_EQ(contentCount(), 0u);
}

TEST_F(InfoScreenTest, ShownAgainWithoutBeingDiscardedStartsOverFresh) {
  open(realDocument());
  press("Análisis");
  ASSERT_TRUE(driver.goTo("menu"));
  ASSERT_NE(driver.scenes().scene("info"), nullptr);
  ASSERT_TRUE(driver.goTo("info"));
  EXPECT_EQ(state.escena, "info");
  EXPECT_EQ(info()->selectedTab(), "");
  EXPECT_EQ(contentCount(), 0u);
  EXPECT_EQ(driver.stage().root().findAllByName("infoBars").size(), 1u);
  EXPECT_EQ(driver.stage().root().findAllByName("SlidePanel").size(), 1u);
}

TEST_F(InfoScreenTest, NoTabChangesTheDocument) {
  const auto document = realDocument();
  open(document);
  for (const auto& id : kAllTabs) press(id);
  press("J.Anterior");
  ASSERT_TRUE(state.jornada);
  EXPECT_EQ(state.jornada->json(), document.json());
}

TEST_F(InfoScreenTest, WithoutASelectedDocumentEveryTabShowsItsEmptyForm) {
  state.jornada.reset();
  ASSERT_TRUE(driver.goTo("info"));
  for (const auto& id : kAllTabs) {
    press(id);
    EXPECT_EQ(contentCount(), 1u) << id;
  }
  press("Comentarios");
  EXPECT_NE(driver.findText("No disponible todavía"), nullptr);
  press("Pronóstico");
  EXPECT_EQ(rows(), 1);
}

TEST_F(InfoScreenTest, EmptyStateTextIsCentredInMidGreyBelowTheBars) {
  openWith({{"comentarios", "sin datos"}});
  press("Comentarios");
  auto* empty = dynamic_cast<ui::Text*>(driver.findText("No disponible todavía"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(table(), nullptr);
  EXPECT_FLOAT_EQ(empty->worldBounds().center().x, 160);
  EXPECT_GT(empty->worldBounds().top, 80);
  EXPECT_LT(empty->worldBounds().bottom, 80 + 200);
  EXPECT_EQ(empty->style().color, ui::Color::rgb(0.5f, 0.5f, 0.5f));
}

TEST_F(InfoScreenTest, TablesScrollWithoutBounceAndLeaveRoomAfterTheLastRow) {
  open(realDocument());
  press("Clasificación");
  auto* t = table();
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->contentHeight(), t->rowTop(t->rowCount()) + 30 + 30);
  t->scrollToY(100000);
  EXPECT_FLOAT_EQ(t->scrollY(), t->contentHeight() - t->viewHeight());
  t->scrollToY(-50);
  EXPECT_FLOAT_EQ(t->scrollY(), 0);
}

}  // namespace
}  // namespace mg::app::testing
