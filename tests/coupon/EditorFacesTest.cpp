// The editor's four faces: what each shows and what each lets the user do.
#include "tests/coupon/CouponScreenFixture.h"

namespace mg::app::testing {
namespace {

using EditorFaces = CouponScreenTest;

TEST_F(EditorFaces, WithoutBetTypeOnlyTheTabBarAndThePanelShow) {
  state.current = jornadaDocument({});
  state.jornada = jornadaDocument({});
  goToEditor();
  EXPECT_EQ(state.escena, "quini");
  EXPECT_EQ(editor()->face(), CouponFace::Empty);
  EXPECT_NE(driver.find("Comentarios"), nullptr);
  EXPECT_NE(driver.find("Tus Quinielas"), nullptr);
  EXPECT_NE(driver.find("Añadir"), nullptr);
  EXPECT_NE(driver.find("SlidePanel"), nullptr);
  EXPECT_EQ(driver.find("011"), nullptr);
  EXPECT_EQ(driver.find("header"), nullptr);
  for (const char* image : {"g1.png", "rnd.png", "rf.png", "ch1.png"}) EXPECT_EQ(driver.findImage(image), nullptr) << image;
}

// One hint line while the coupon is empty, gone once a grid is drawn.
TEST_F(EditorFaces, AnEmptyCouponHintsAtAddingOneUntilTheGridShows) {
  const char* hint = "Pulse Añadir para crear una quiniela";
  state.current = jornadaDocument({});
  state.jornada = jornadaDocument({.number = "22", .status = "closed"});
  writeDocument("live22.json", liveJson(defaultLiveRecords()));
  goToEditor();
  auto* line = driver.findText(hint);
  ASSERT_NE(line, nullptr);
  // Below the tab bar, where the grid would be.
  EXPECT_GE(line->worldBounds().top, 114.0f);
  ASSERT_TRUE(driver.tap("Comentarios"));
  ASSERT_NE(driver.find("011"), nullptr);
  EXPECT_EQ(driver.findText(hint), nullptr);

  ASSERT_TRUE(driver.goTo("menu"));
  openJornada("SM");
  goToEditor();
  EXPECT_EQ(driver.findText(hint), nullptr);
}

TEST_F(EditorFaces, JornadaTabDoesNothingForTheOpenCurrentJornada) {
  state.current = jornadaDocument({});
  state.jornada = jornadaDocument({});
  writeDocument("live23.json", liveJson(defaultLiveRecords()));
  goToEditor();
  ASSERT_TRUE(driver.tap("Comentarios"));
  EXPECT_FALSE(state.choosen.has_value());
  EXPECT_EQ(driver.find("011"), nullptr);
}

TEST_F(EditorFaces, OpenCouponShowsHeaderFirstCheckAndForecast) {
  openJornada("SM");
  goToEditor();
  EXPECT_EQ(editor()->face(), CouponFace::Open);
  EXPECT_EQ(textOf("header"), "[Jugada]: 0 Triples / 0 Dobles\n[Método Directo]");
  EXPECT_TRUE(driver.findText("Partido 1 sin marcar "));
  EXPECT_TRUE(driver.findImage("g1.png"));
  EXPECT_TRUE(driver.findImage("rnd.png"));
  EXPECT_FALSE(driver.findImage("rf.png"));
  EXPECT_FALSE(driver.findImage("ch1.png"));
  EXPECT_EQ(driver.find("price"), nullptr);
  // Forecast figures, each followed by "% ", and blanks removed from the teams.
  EXPECT_EQ(textOf("match1"), "Local1 / Visitante1\n45% 30% 25% ");
  EXPECT_EQ(textOf("label12"), "L12");
  EXPECT_TRUE(overlayImages().empty());
  EXPECT_EQ(imageOf("011"), "1.png");
  EXPECT_EQ(imageOf("15M"), "m.png");
}

// The header's second line tells our 44-column reduction from the official
// 132-column one that covers the same rows ("[Reducida al 12 0t/11d]").
TEST_F(EditorFaces, HeaderTellsOurLookAlikeFromTheOfficialBet) {
  openJornada("R-12-0-11-33,00€");
  goToEditor();
  EXPECT_EQ(textOf("header"), "[Jugada]: 0 Triples / 0 Dobles\n[Reducida al 12 0t/11d (44)]");
}

TEST_F(EditorFaces, AddedCouponInvitesToFillAndSaveWithoutRandomOrRefresh) {
  pastJornada("SM", "si");
  goToEditor();
  EXPECT_EQ(editor()->face(), CouponFace::Added);
  EXPECT_TRUE(driver.findText("· Rellene su boleto y pulse Guardar ·"));
  EXPECT_TRUE(driver.findImage("g1.png"));
  EXPECT_FALSE(driver.findImage("rnd.png"));
  EXPECT_FALSE(driver.findImage("rf.png"));
  // Marking is allowed, checks are skipped: the invitation stays.
  ASSERT_TRUE(driver.tap("011"));
  EXPECT_EQ(state.winner->row(1), "1**");
  EXPECT_EQ(imageOf("011"), "1m.png");
  EXPECT_TRUE(driver.findText("· Rellene su boleto y pulse Guardar ·"));
  EXPECT_FALSE(driver.findImage("ch1.png"));
}

TEST_F(EditorFaces, SavedCouponOfAPastJornadaIsReadOnlyWithRefresh) {
  pastJornada("SM");
  state.winner->row(1) = "1**";
  goToEditor();
  EXPECT_EQ(editor()->face(), CouponFace::ReadOnly);
  EXPECT_TRUE(driver.findImage("rf.png"));
  EXPECT_FALSE(driver.findImage("g1.png"));
  EXPECT_FALSE(driver.findImage("rnd.png"));
  ASSERT_TRUE(driver.tap("012"));
  ASSERT_TRUE(driver.tap("011"));
  EXPECT_EQ(state.winner->row(1), "1**");
  EXPECT_EQ(imageOf("011"), "1m.png");
  // Without a live document the forecast stands in.
  EXPECT_EQ(textOf("match3"), "Local3 / Visitante3\n45% 30% 25% ");
}

TEST_F(EditorFaces, SaveButtonPreparesTheRecordAndOpensTheDialog) {
  pastJornada("R-12-4-0-9,00€", "si");
  state.winner->row(2) = "*X*";
  goToEditor();
  ASSERT_TRUE(driver.tapImage("g1.png"));
  EXPECT_EQ(state.AddJorEdit, "no");
  ASSERT_TRUE(state.save.has_value());
  EXPECT_EQ(state.save->nombre, "");
  EXPECT_EQ(state.save->jornada, "22");
  EXPECT_EQ(state.save->fecha, "21/12/2026");
  EXPECT_EQ(state.save->choosen, "R-12-4-0-9,00€");
  EXPECT_EQ(state.save->pronostico.row(2), "*X*");
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "getfile");
}

TEST_F(EditorFaces, PanelTitleLeadsToTheMenu) {
  openJornada("SM");
  goToEditor();
  ASSERT_TRUE(driver.tap("SlidePanel"));
  driver.advance(300);
  ASSERT_TRUE(driver.tapText("Volver a Inicio"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
}

TEST_F(EditorFaces, BetTypeTableIsRefreshedOncePerRunASecondAfterTheFirstVisit) {
  openJornada("SM");
  state.isInternet = true;
  goToEditor();
  EXPECT_EQ(state.redjson, "si");
  driver.advance(999);
  EXPECT_TRUE(requestsFor("red.json").empty());
  driver.advance(1);
  EXPECT_EQ(requestsFor("red.json").size(), 1u);
  ASSERT_TRUE(driver.goTo("menu"));
  ASSERT_TRUE(driver.goTo("quini"));
  driver.advance(2000);
  EXPECT_EQ(requestsFor("red.json").size(), 1u);
}

TEST_F(EditorFaces, BetTypeTableIsNotAskedForOffline) {
  openJornada("SM");
  goToEditor();
  driver.advance(2000);
  EXPECT_FALSE(state.redjson.has_value());
  EXPECT_TRUE(requestsFor("red.json").empty());
}

TEST_F(EditorFaces, ExportCheckRunsEvery1500MsOnlyWhileShown) {
  const int& checks = exportSpy->checks;
  openJornada("SM");
  goToEditor();
  driver.advance(1499);
  EXPECT_EQ(checks, 0);
  driver.advance(1);
  EXPECT_EQ(checks, 1);
  driver.advance(3000);
  EXPECT_EQ(checks, 3);
  ASSERT_TRUE(driver.goTo("menu"));
  driver.advance(6000);
  EXPECT_EQ(checks, 3);
}

}  // namespace
}  // namespace mg::app::testing
