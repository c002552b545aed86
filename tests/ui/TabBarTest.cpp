#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace mg::ui::testing {
namespace {

class TabBarTest : public UiTest {
 protected:
  TabBar& bar() {
    TabBarOptions o;
    o.width = 300;
    o.height = 40;
    o.backgroundImage = "tabbarback.png";
    o.selectedLeftImage = "tabbarsell.png";
    o.selectedMiddleImage = "tabbarselm.png";
    o.selectedRightImage = "tabbarselr.png";
    o.tabs = {{"Comentarios", "7", "jtab.png", "jtab.png", false},
              {"Tus Quinielas", "Tus Quinielas", "jlst.png", "", false},
              {"Añadir", "Añadir", "tabbaricondef.png", "tabbariconover.png", false}};
    o.onPress = [this](const std::string& id) { pressed.push_back(id); };
    return screen().add<TabBar>(ui(), o);
  }
  std::vector<std::string> pressed;
};

TEST_F(TabBarTest, PressAtTheBeginningSelectsTheTabAndReportsItsId) {
  auto& b = bar();
  EXPECT_EQ(b.selectedId(), "");
  touch(TouchPhase::Began, 250, 20);  // third tab: 200..300
  EXPECT_EQ(pressed, (std::vector<std::string>{"Añadir"}));
  EXPECT_EQ(b.selectedId(), "Añadir");
  EXPECT_EQ(b.tabLabel("Añadir")->style().color, Color::rgb(1, 0, 0));
  EXPECT_EQ(b.tabLabel("Tus Quinielas")->style().color, Color::white());
  EXPECT_NE(b.findImage("tabbariconover.png"), nullptr);
  EXPECT_NE(b.findImage("tabbarselm.png"), nullptr);
  touch(TouchPhase::Ended, 250, 20);
  EXPECT_EQ(pressed.size(), 1u) << "the release does not press again";
}

TEST_F(TabBarTest, SelectNoneShowsNoTabSelected) {
  auto& b = bar();
  b.select("Tus Quinielas");
  EXPECT_NE(b.findImage("tabbarsell.png"), nullptr);
  b.selectNone();
  EXPECT_EQ(b.selectedId(), "");
  EXPECT_EQ(b.findImage("tabbarsell.png"), nullptr);
  EXPECT_EQ(b.findImage("tabbariconover.png"), nullptr);
  for (const char* id : {"Comentarios", "Tus Quinielas", "Añadir"})
    EXPECT_EQ(b.tabLabel(id)->style().color, Color::white()) << id;
  b.select("unknown");
  EXPECT_EQ(b.selectedId(), "");
}

TEST_F(TabBarTest, TabsAreNamedByIdAndLabelledByLabel) {
  auto& b = bar();
  ASSERT_NE(b.tab("Comentarios"), nullptr);
  EXPECT_EQ(b.tab("Comentarios")->name, "Comentarios");
  EXPECT_NE(b.tab("Comentarios")->findText("7"), nullptr);
  touch(TouchPhase::Began, 10, 20);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Comentarios"}));
}

}  // namespace
}  // namespace mg::ui::testing
