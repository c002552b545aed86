// The menu's screen: what it shows, its buttons, the banner and the pacing,
// and the three requests it makes when it is created.
#include "tests/menu/MenuFixture.h"

#include "platform/ui/Button.h"

namespace mg::test {
namespace {

using MenuScreen = MenuFixture;
using platform::AdKind;

TEST_F(MenuScreen, ShowsItsLabelsAndButtons) {
  openMenu("20");
  EXPECT_NE(driver.findImage("menu.png"), nullptr);
  EXPECT_NE(driver.findImage("logo.png"), nullptr);
  EXPECT_NE(driver.findText("Seleccione una opción"), nullptr);
  EXPECT_NE(driver.findText("Seleccionar jornada"), nullptr);
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 20");
  // Empty until the jornada handler has run.
  EXPECT_EQ(jackpotLabel(), "");
  std::vector<float> widths;
  for (const char* label : {"Información de la jornada", "Tus Quinielas", "Hoy en directo", "Escrutador"}) {
    auto* button = dynamic_cast<ui::Button*>(driver.find(label));
    ASSERT_NE(button, nullptr) << label;
    EXPECT_TRUE(button->enabled());
    widths.push_back(button->width() * button->height());
  }
  EXPECT_GT(widths[2], widths[3]);
  EXPECT_EQ(widths[0], widths[1]);
}

TEST_F(MenuScreen, CreationSetsTheStateShowsTheBannerAndCounts) {
  openMenu();
  EXPECT_EQ(state().escena, "menu");
  EXPECT_EQ(state().AddJorEdit, "no");
  EXPECT_EQ(state().backs, 1);
  EXPECT_EQ(driver.ads().count("show", AdKind::Banner), 1);
  EXPECT_EQ(driver.ads().count("show", AdKind::Interstitial), 0);
}

TEST_F(MenuScreen, EveryFifthVisitShowsTheInterstitial) {
  openMenu();
  std::vector<int> shows;
  for (int visit = 2; visit <= 10; ++visit) {
    revisitMenu();
    shows.push_back(driver.ads().count("show", AdKind::Interstitial));
  }
  // Visits 2..10: the fifth and the tenth show it.
  EXPECT_EQ(shows, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(driver.ads().count("show", AdKind::Banner), 10);
}

TEST_F(MenuScreen, LeavingHidesTheBanner) {
  openMenu();
  const int hidesBefore = driver.ads().count("hide", AdKind::Banner);
  driver.scenes().registerScene("info", [] { return std::make_unique<ui::Scene>(); });
  ASSERT_TRUE(driver.tapText("Información de la jornada"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "info");
  EXPECT_GT(driver.ads().count("hide", AdKind::Banner), hidesBefore);
}

TEST_F(MenuScreen, EachButtonLeadsToItsScreen) {
  openMenu();
  for (const auto& [label, scene] : std::vector<std::pair<std::string, std::string>>{
           {"Información de la jornada", "info"}, {"Tus Quinielas", "quini"},
           {"Hoy en directo", "live"}, {"Escrutador", "escruta"}}) {
    SCOPED_TRACE(label);
    driver.scenes().registerScene(scene, [] { return std::make_unique<ui::Scene>(); });
    ASSERT_TRUE(driver.tapText(label));
    driver.advance(300);
    EXPECT_EQ(driver.currentScene(), scene);
    driver.scenes().removeHidden();
    driver.scenes().gotoScene("menu");
    driver.advance(300);
    // The screen left behind was discarded by the switch back.
    driver.scenes().removeHidden();
    EXPECT_EQ(driver.scenes().scene(scene), nullptr);
  }
}

TEST_F(MenuScreen, CreationRequestsJornadaCurrentAndLiveInThisOrder) {
  openMenu("20");
  EXPECT_EQ(sentCodes(http()), (std::vector<std::string>{"mgj 20 mg20.json", "mgc . current.json",
                                                         "mgl 20 live20.json"}));
}

TEST_F(MenuScreen, WithoutConnectivityNothingIsRequested) {
  openMenu("20", false);
  EXPECT_TRUE(http().requests().empty());
  EXPECT_EQ(selectedLabel(), "Jornada seleccionada: 20");
  EXPECT_EQ(jackpotLabel(), "");
  EXPECT_FALSE(state().current);
}

}  // namespace
}  // namespace mg::test
