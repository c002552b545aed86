// The prize band of the scrutinizer on the headless driver: the band where
// there is room for it, the button and its sheet where there is not.
#include <gtest/gtest.h>

#include "app/scrutiny/PrizeBand.h"
#include "app/scrutiny/model/PrizeTexts.h"
#include "platform/headless/driver/Driver.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mg::app {
namespace {

PrizeTally someTally(std::optional<Pleno> pleno) {
  PrizeTally tally;
  tally.columns = {pleno ? 1u : 0u, 3, 0, 12, 40, 113};
  tally.pleno = pleno;
  return tally;
}

std::string textOf(ui::Node* node) {
  auto* text = dynamic_cast<ui::Text*>(node);
  return text ? text->text() : "(none)";
}

class PrizeBandTest : public ::testing::Test {
 protected:
  test::Driver driver;
  ui::Group& view = driver.stage().sceneLayer().add<ui::Group>("screen");
};

TEST_F(PrizeBandTest, BandShowsEveryCategoryInsideItsArea) {
  const BandArea area{10, 300, 100, 300 + PrizeBand::bandHeight()};
  PrizeBand band(driver.ui(), view, area);
  EXPECT_TRUE(band.showsInline());
  EXPECT_EQ(driver.findText("Premios"), nullptr) << "nothing before a scrutiny";

  band.show(someTally(Pleno{'2', 'M'}));
  EXPECT_NE(driver.findText("Premios"), nullptr);
  EXPECT_EQ(textOf(driver.find("prizePleno")), "Pleno al 15: 2-M");
  const char* counts[] = {"1", "3", "0", "12", "40", "113"};
  for (PrizeCategory category : kPrizeCategories) {
    const int at = categoryIndex(category);
    EXPECT_NE(driver.findText(categoryName(category)), nullptr) << categoryName(category);
    EXPECT_EQ(textOf(driver.find("prize" + std::to_string(at))), counts[at]);
  }
  const ui::Box box = driver.find("prizeBand")->worldBounds();
  EXPECT_GE(box.top, area.top);
  EXPECT_LE(box.bottom, area.bottom + 0.01f);
  EXPECT_LE(box.right, area.left + area.width + 0.01f);

  band.clear();
  EXPECT_EQ(driver.findText("Premios"), nullptr);
  EXPECT_EQ(driver.find("prize1"), nullptr);
}

TEST_F(PrizeBandTest, UnknownPlenoSaidOnTheEspecialRow) {
  PrizeBand band(driver.ui(), view, {10, 300, 100, 460});
  band.show(someTally(std::nullopt));
  EXPECT_EQ(textOf(driver.find("prize0")), "sin pleno");
  EXPECT_EQ(textOf(driver.find("prizePleno")), "Pleno al 15: sin resultado");
  band.show(someTally(Pleno{'0', '0'}));
  EXPECT_EQ(textOf(driver.find("prize0")), "1") << "a second scrutiny replaces the band";
  EXPECT_EQ(driver.findAll("prize0").size(), 1u);
}

TEST_F(PrizeBandTest, ShortAreaGivesAButtonThatOpensTheSheet) {
  int touchedBeneath = 0;
  ui::ButtonOptions beneath;
  beneath.label = "debajo";
  beneath.width = 320;
  beneath.height = 480;
  beneath.onRelease = [&] { ++touchedBeneath; };
  auto& under = view.add<ui::Button>(driver.ui(), beneath);
  under.x = 160;
  under.y = 240;

  PrizeBand band(driver.ui(), view, {10, 400, 100, 460});
  EXPECT_FALSE(band.showsInline());
  band.show(someTally(Pleno{'1', '0'}));
  ASSERT_TRUE(driver.tapText("Ver premios"));
  driver.settle();
  ASSERT_NE(driver.find("prizeSheet"), nullptr);
  EXPECT_NE(driver.findText("Premios del escrutinio"), nullptr);
  EXPECT_NE(driver.findText("113"), nullptr);
  EXPECT_NE(driver.findText("Pleno al 15: 1-0"), nullptr);

  driver.touchAt(160, 20, ui::TouchPhase::Began);
  driver.touchAt(160, 20, ui::TouchPhase::Ended);
  EXPECT_EQ(touchedBeneath, 0) << "the sheet keeps touches from the screen beneath";

  ASSERT_TRUE(driver.tapText("Cerrar"));
  driver.settle();
  EXPECT_EQ(driver.find("prizeSheet"), nullptr);
}

// The phone's back key closes the sheet as "Cerrar" does.
TEST_F(PrizeBandTest, TheBackKeyClosesTheSheet) {
  PrizeBand band(driver.ui(), view, {10, 400, 100, 460});
  band.show({0, someTally(Pleno{'1', '0'})});
  ASSERT_TRUE(driver.tapText("Ver premios"));
  driver.settle();
  ASSERT_NE(driver.find("prizeSheet"), nullptr);
  EXPECT_TRUE(ui::pressBackOnPiece(driver.stage()));
  EXPECT_EQ(driver.find("prizeSheet"), nullptr);
  EXPECT_FALSE(ui::pressBackOnPiece(driver.stage())) << "the key goes on to the screen";
}

// Every text of the band stays inside its area, whatever it says.
TEST_F(PrizeBandTest, ProvisionalAndEmptyBandsKeepInsideTheirArea) {
  const BandArea area{10, 200, 100, 460};
  struct Case {
    const char* label;
    DecidedPrizes prizes;
    const char* title;
    bool categories;
  };
  const Case cases[] = {
      {"all decided", {0, someTally(std::nullopt)}, "Premios", true},
      {"three open", {3, someTally(std::nullopt)}, "Premios provisionales: faltan 3 partidos", true},
      {"no result", {14, PrizeTally{}}, "Premios", false},
  };
  for (const Case& c : cases) {
    PrizeBand band(driver.ui(), view, area);
    band.show(c.prizes);
    EXPECT_EQ(textOf(driver.find("prizeTitle")), c.title) << c.label;
    EXPECT_EQ(driver.find("prize1") != nullptr, c.categories) << c.label;
    EXPECT_EQ(driver.find("prizeNote") != nullptr, !c.categories) << c.label;
    for (ui::Node* node : driver.find("prizeBand")->findAll([](const ui::Node& n) { return n.kind() == ui::NodeKind::Text; })) {
      const ui::Box box = node->worldBounds();
      EXPECT_LE(box.right, area.left + area.width + 0.01f) << c.label << ": " << textOf(node);
      EXPECT_LE(box.bottom, area.bottom + 0.01f) << c.label << ": " << textOf(node);
    }
    band.clear();
    view.removeAllChildren();
  }
}

TEST(PrizeTexts, OutputLines) {
  const PrizeTally known = someTally(Pleno{'2', 'M'});
  EXPECT_EQ(prizeOutputLine(known, PrizeCategory::Especial), "Especial: 1");
  EXPECT_EQ(prizeOutputLine(known, PrizeCategory::First), "1ª (14 aciertos): 3");
  EXPECT_EQ(prizeOutputLine(known, PrizeCategory::Fifth), "5ª (10 aciertos): 113");
  EXPECT_EQ(prizeOutputLine(someTally(std::nullopt), PrizeCategory::Especial), "Especial: sin pleno");
}

}  // namespace
}  // namespace mg::app
