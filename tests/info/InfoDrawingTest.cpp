#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/info/InfoLayout.h"
#include "app/info/InfoTabs.h"
#include "app/screens/menu/SlidePanel.h"
#include "tests/info/InfoFixture.h"

namespace mg::app::testing {
namespace {

// Where the drawn letters of a one-line cell lie in its row, whatever its
// box and alignment.
struct Ink {
  float left, right;
  std::string text;
};

std::vector<Ink> inkOf(ui::Group& row) {
  std::vector<Ink> out;
  for (auto* n : row.findAll([](const ui::Node& n) { return n.kind() == ui::NodeKind::Text; })) {
    auto* t = static_cast<ui::Text*>(n);
    if (t->text().empty() || t->lines().empty()) continue;
    const float left = t->x + t->lineOffset(0);
    out.push_back({left, left + t->lines().front().width, t->text()});
  }
  std::sort(out.begin(), out.end(), [](const Ink& a, const Ink& b) { return a.left < b.left; });
  return out;
}

const std::string kLong = "Real Sociedad de Fútbol Vallecano";

struct TabCase {
  const char* tab;
  const char* field;
  std::string entry;
};

const TabCase kTabs[] = {
    {"Pronóstico", "analisis", "12;" + kLong + ";" + kLong + ";2;100;100;100;+;1X2;1X2;1X2;1X2"},
    {"Horarios", "horario", "12;" + kLong + " - " + kLong + ";;21:00;21:00;21:00;21:00;21:00;21:00;21:00"},
    {"Histórico", "ultimas5", "12;" + kLong + " - " + kLong + ";;10;10;10;+;3-1;10-10;3-1;3-1;3-1"},
};

TEST_F(InfoScreenTest, NoTwoCellsOfARowOverlapEvenWithLongTeamNames) {
  for (const auto& c : kTabs) {
    openWith({{c.field, listOf({c.entry, c.entry})}, {"general1", listOf({"1;" + kLong + ";45;20;13;6;1;37;10;+27"})}});
    press(c.tab);
    ASSERT_NE(table(), nullptr) << c.tab;
    for (int row = 2; row <= 3; ++row) {  // the data rows
      table()->scrollToIndex(row);
      auto* view = table()->rowView(row);
      ASSERT_NE(view, nullptr);
      const auto ink = inkOf(*view);
      ASSERT_GE(ink.size(), 2u) << c.tab;
      for (std::size_t i = 1; i < ink.size(); ++i)
        EXPECT_LE(ink[i - 1].right, ink[i].left + 0.01f)
            << c.tab << " row " << row << ": \"" << ink[i - 1].text << "\" runs into \"" << ink[i].text << "\"";
      EXPECT_LE(ink.back().right, 320.01f) << c.tab;
    }
    // No cell wraps: a name is cut behind an ellipsis, never broken mid-word.
    auto* name = cell(2, "c2");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->lines().size(), 1u) << c.tab;
    EXPECT_NE(name->text().find("…"), std::string::npos) << c.tab << ": " << name->text();
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.goTo("menu"));
  }
}

TEST_F(InfoScreenTest, EveryCellOfAColumnHasOneSize) {
  openWith({{"analisis", listOf({"1;Celta;Eibar;1;50;30;20;+;1;1X;X;2", "2;" + kLong + ";Betis;1;50;30;20;=;1;1X;X;2"})}});
  press("Pronóstico");
  for (int column = 1; column <= 12; ++column) {
    const std::string name = "c" + std::to_string(column);
    ASSERT_NE(cell(2, name), nullptr) << name;
    const float size = cell(2, name)->style().font.size;
    ASSERT_NE(cell(3, name), nullptr) << name;
    EXPECT_EQ(cell(3, name)->style().font.size, size) << name;
  }
  // The short name is whole and the long one cut at that shared size.
  EXPECT_EQ(text(2, "c2"), "Celta");
  EXPECT_GE(cell(2, "c2")->style().font.size, kInfoTextFloor);
  EXPECT_EQ(cell(2, "c2")->style().font.name, kInfoNarrowFace);
}

TEST_F(InfoScreenTest, TheLastRowScrollsClearOfThePanelStrip) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 30; ++i) entries.push_back(std::to_string(i) + ";A - B;;-;-;-;-;-;21:00;-");
  for (const auto& [tab, field] : {std::pair{"Horarios", "horario"}, std::pair{"Pronóstico", "analisis"}}) {
    openWith({{field, listOf(entries)}});
    press(tab);
    auto* t = table();
    ASSERT_NE(t, nullptr);
    t->scrollToY(t->contentHeight());
    const int last = t->rowCount();
    auto* view = t->rowView(last);
    ASSERT_NE(view, nullptr) << tab;
    // Scrolled to its end, the last data row (30 high) ends above the strip
    // of the panel that stays at the bottom of the screen.
    const float rowBottom = kInfoContentTop + t->rowTop(last) + kInfoDataRowHeight - t->scrollY();
    EXPECT_GT(t->scrollY(), 0) << tab;
    EXPECT_LE(rowBottom, driver.stage().contentHeight() - kSlidePanelStrip) << tab;
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.goTo("menu"));
  }
}

TEST_F(InfoScreenTest, TabLabelsStayInsideTheirTabsWithRoomOnEitherSide) {
  openWith({});
  press("J.Anterior");
  for (const char* barName : {"upperBar", "lowerBar"}) {
    auto* b = bar(barName);
    ASSERT_NE(b, nullptr);
    float size = -1;
    for (const auto& tab : kInfoTabs) {
      auto* group = b->tab(std::string(tab.id));
      if (!group) continue;
      auto* label = b->tabLabel(std::string(tab.id));
      ASSERT_NE(label, nullptr);
      const auto box = group->worldBounds();
      const auto ink = label->worldBounds();
      EXPECT_GE(ink.left, box.left + 4 - 0.01f) << tab.label;
      EXPECT_LE(ink.right, box.right - 4 + 0.01f) << tab.label;
      if (size < 0) size = label->style().font.size;
      EXPECT_EQ(label->style().font.size, size) << tab.label;
      EXPECT_LE(size, 16);
    }
  }
}

}  // namespace
}  // namespace mg::app::testing
