// Every screen reached the way a user reaches it, from a clean documents
// folder, through the screens as the app registers them. The data server's
// answers are the bundled sample documents, so the screens read the real
// formats; each step checks what the user sees next.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/headless/SampleAnswers.h"
#include "app/shell/App.h"
#include "platform/headless/driver/Driver.h"

namespace mg::test {
namespace {

class Journey : public ::testing::Test {
 protected:
  Journey() : driver(DriverOptions{320, 570, MG_RESOURCE_DIR, true}), services(driver.services()) {
    driver.device().setScreenPixels(720, 1280);
    settings.endpoint = "http://127.0.0.1:9/default.aspx";
    // Every cache file the screens ask for is answered from the sample.
    answerFromSample(driver.http(), MG_SAMPLE_DIR);
  }

  // Starts the app as a first run and accepts the consent, ending on the menu.
  void startToMenu() {
    app = std::make_unique<app::App>(services, driver.ui(), settings);
    app->start();
    driver.advance(3000);
    driver.advance(500);
    ASSERT_EQ(driver.currentScene(), "menu");
    ASSERT_TRUE(driver.tapImage("accept.png")) << driver.dumpTree();
    driver.advance(500);
    ASSERT_TRUE(driver.findText("Jornada seleccionada: 21")) << driver.dumpTree();
  }

  // A button of the menu by its label, then the 250 ms zoom.
  void openFromMenu(const std::string& label, const std::string& scene) {
    ASSERT_EQ(driver.currentScene(), "menu");
    ASSERT_TRUE(driver.tapText(label)) << label;
    driver.advance(400);
    ASSERT_EQ(driver.currentScene(), scene) << label;
  }

  void backToMenu() {
    driver.pressBack();
    driver.advance(400);
    ASSERT_EQ(driver.currentScene(), "menu");
  }

  Driver driver;
  platform::Services services;
  app::BuildSettings settings;
  std::unique_ptr<app::App> app;
};

TEST_F(Journey, MenuShowsTheCurrentJornadaWithItsJackpot) {
  startToMenu();
  EXPECT_TRUE(driver.showsTextContaining("BOTE: "));
  EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
}

TEST_F(Journey, EveryInformationTabOpensOnTheSampleDocument) {
  startToMenu();
  openFromMenu("Información de la jornada", "info");
  for (const char* tab : {"Comentarios", "Pronóstico", "Horarios", "Clasific.", "Análisis", "Histórico",
                          "J.Anterior"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(driver.tapText(tab));
    driver.advance(100);
    EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
    // Every field of the sample is filled, so no tab falls back on its empty
    // state, and each shows rows of the document beneath the two bars (whose
    // seven labels and the panel's title are the only texts of an empty tab).
    EXPECT_EQ(driver.findText("No disponible todavía"), nullptr);
    EXPECT_NE(driver.find("infoContent"), nullptr);
    EXPECT_GT(driver.visibleTexts().size(), 8u) << driver.dumpTree();
  }
  backToMenu();
}

TEST_F(Journey, ACouponIsChosenFilledAtRandomAndSaved) {
  startToMenu();
  openFromMenu("Tus Quinielas", "quini");
  ASSERT_TRUE(driver.tapText("Añadir"));
  driver.advance(400);
  ASSERT_EQ(driver.currentScene(), "selquin");
  ASSERT_TRUE(driver.tap("choose2")) << driver.dumpTree();
  driver.advance(600);
  ASSERT_EQ(driver.currentScene(), "quini");
  ASSERT_TRUE(driver.find("011")) << driver.dumpTree();

  // The random button fills every row, so the checks pass and a price shows.
  ASSERT_TRUE(driver.tapImage("rnd.png"));
  driver.advance(100);
  ASSERT_NE(driver.find("price"), nullptr);
  EXPECT_TRUE(driver.showsTextContaining("€")) << driver.dumpTree();

  ASSERT_TRUE(driver.tapImage("g1.png"));
  driver.advance(400);
  ASSERT_EQ(driver.currentScene(), "getfile");
  ASSERT_TRUE(driver.tap("saveName"));
  ASSERT_TRUE(driver.type("Peña"));
  ASSERT_TRUE(driver.tapText("OK")) << driver.dumpTree();
  driver.advance(400);
  ASSERT_EQ(driver.currentScene(), "quini");
  ASSERT_EQ(app->state().saves->size(), 1u);
  EXPECT_EQ(app->state().saves->front().nombre, "Peña");

  // The saved list shows it and opens it again.
  ASSERT_TRUE(driver.tapText("Tus Quinielas"));
  driver.advance(400);
  ASSERT_EQ(driver.currentScene(), "tusquin");
  EXPECT_TRUE(driver.showsTextContaining("Peña"));
  backToMenu();
}

TEST_F(Journey, APlayedJornadaShowsItsResultsOverTheCoupon) {
  startToMenu();
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  driver.advance(100);
  // The wheel stands on 21; one label up is 20, a played jornada.
  auto* wheel = driver.find("JornadaPickerWheel");
  ASSERT_NE(wheel, nullptr);
  driver.drag(wheel, 0, 40, 4);
  driver.advance(500);
  ASSERT_TRUE(driver.tapText("OK")) << driver.dumpTree();
  driver.advance(100);
  ASSERT_TRUE(driver.findText("Jornada seleccionada: 20")) << driver.dumpTree();
  openFromMenu("Tus Quinielas", "quini");
  // The jornada tab shows the results without a bet.
  ASSERT_TRUE(driver.tapText("20")) << driver.dumpTree();
  driver.advance(100);
  EXPECT_FALSE(driver.findAllImages("1mnl.png").empty() && driver.findAllImages("xmnl.png").empty() &&
               driver.findAllImages("2mnl.png").empty())
      << driver.dumpTree();
  backToMenu();
}

TEST_F(Journey, LiveScoresAndTheScrutinizerOpenAndLeadBack) {
  startToMenu();
  openFromMenu("Hoy en directo", "live");
  ASSERT_TRUE(driver.tapImage("rf.png"));
  driver.advance(100);
  EXPECT_TRUE(driver.showsTextContaining("Actualizado: ")) << driver.dumpTree();
  ASSERT_TRUE(driver.tapText("<"));
  driver.advance(400);
  ASSERT_EQ(driver.currentScene(), "menu");

  openFromMenu("Escrutador", "escruta");
  backToMenu();
}

}  // namespace
}  // namespace mg::test
