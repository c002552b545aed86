#pragma once
// The information screen on the headless driver, with a stand-in menu to go
// back to, and builders of jornada documents for its tabs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/info/InfoScene.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "tests/support/ScreenFixture.h"

namespace mg::app::testing {

// Entries each followed by "|", as the server sends its lists.
inline std::string listOf(const std::vector<std::string>& entries) {
  std::string list;
  for (const auto& e : entries) list += e + "|";
  return list;
}

inline JornadaDocument documentWith(const std::map<std::string, std::string>& fields) {
  nlohmann::json quiniela = nlohmann::json::object();
  for (const auto& [k, v] : fields) quiniela[k] = v;
  return *JornadaDocument::fromJson(nlohmann::json{{"quiniela", quiniela}});
}

// A trimmed document of a simulated season: jornada 17 of Primera and Segunda.
inline JornadaDocument realDocument() {
  std::ifstream in(std::string(MG_INFO_FIXTURES) + "/mg17.json");
  const std::string text(std::istreambuf_iterator<char>(in), {});
  auto decoded = JornadaDocument::parse(text);
  EXPECT_TRUE(decoded) << decoded.error;
  return decoded ? *decoded : documentWith({});
}

class InfoScreenTest : public ScreenTest {
 protected:
  InfoScreenTest() {
    state.escena = "menu";
    driver.scenes().registerScene("info", infoSceneFactory(context));
    registerStandIn("menu", StandInScene::Marks::EveryShow);
  }

  void open(const JornadaDocument& document) {
    state.jornada = document;
    ASSERT_TRUE(driver.goTo("info"));
  }
  void openWith(const std::map<std::string, std::string>& fields) { open(documentWith(fields)); }
  InfoScene* info() { return dynamic_cast<InfoScene*>(driver.scenes().scene("info")); }

  // Presses a tab by its id, as a finger does.
  void press(const std::string& tabId) {
    ASSERT_TRUE(driver.tap(tabId)) << tabId << "\n" << driver.dumpTree();
    driver.settle();
  }

  ui::TabBar* bar(const char* name) { return dynamic_cast<ui::TabBar*>(driver.stage().root().findByName(name)); }
  // Every content node on the stage, drawn or not.
  std::size_t contentCount() { return driver.stage().root().findAllByName("infoContent").size(); }
  ui::TableView* table() { return dynamic_cast<ui::TableView*>(driver.find("infoContent")); }
  int rows() {
    auto* t = table();
    return t ? t->rowCount() : -1;
  }
  float rowHeight(int row) {
    auto* t = table();
    if (!t) return -1;
    const float next = row < t->rowCount() ? t->rowTop(row + 1) : t->contentHeight() - 30;
    return next - t->rowTop(row);
  }

  // A text of a table row by its name, once the row is scrolled into view;
  // nullptr when the row draws no such text.
  ui::Text* cell(int row, std::string_view name) {
    auto* t = table();
    if (!t || row < 1 || row > t->rowCount()) return nullptr;
    t->scrollToIndex(row);
    auto* view = t->rowView(row);
    if (!view) return nullptr;
    auto* node = view->findByName(name);
    return node && node->kind() == ui::NodeKind::Text ? static_cast<ui::Text*>(node) : nullptr;
  }
  std::string text(int row, std::string_view name) {
    auto* c = cell(row, name);
    return c ? c->text() : "<none>";
  }
  // Every text a row draws, in drawing order.
  std::vector<std::string> rowTexts(int row) {
    std::vector<std::string> out;
    auto* t = table();
    if (!t || row < 1 || row > t->rowCount()) return out;
    t->scrollToIndex(row);
    auto* view = t->rowView(row);
    if (!view) return out;
    for (auto* n : view->findAll([](const ui::Node& n) { return n.kind() == ui::NodeKind::Text; }))
      out.push_back(static_cast<ui::Text*>(n)->text());
    return out;
  }
  // The x of a cell in its row.
  float cellX(int row, std::string_view name) {
    auto* c = cell(row, name);
    return c ? c->x : -1;
  }
  // Whether the panel is the top-most object of the screen.
  bool panelOnTop() {
    auto* scene = driver.scenes().scene("info");
    if (!scene) return false;
    const auto& children = scene->view().children();
    return !children.empty() && children.back()->name == "SlidePanel";
  }
};

}  // namespace mg::app::testing
