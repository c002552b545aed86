#pragma once
// A later run whose record holds a selected jornada and whose consent was
// accepted, so the start-up opens the menu at once.
#include "platform/ui/Text.h"
#include "tests/startup/AppFixture.h"

namespace mg::test {

class MenuFixture : public AppFixture {
 protected:
  // The menu is on show once this returns; downloads go as scripted before.
  void openMenu(const std::string& selected = "20", bool internet = true) {
    writeSettings(true, jornadaJson(selected, "fecha " + selected, "1,5 M€"));
    driver.probe().setAnswer(internet);
    startPastSplash();
    driver.advance(300);
    ASSERT_EQ(driver.currentScene(), "menu");
  }
  // Leaves the menu for another screen and comes back, as every screen does.
  void revisitMenu() {
    if (!driver.scenes().isRegistered("info"))
      driver.scenes().registerScene("info", [] { return std::make_unique<ui::Scene>(); });
    driver.scenes().removeHidden();
    driver.scenes().gotoScene("info");
    driver.advance(300);
    driver.scenes().removeHidden();
    driver.scenes().gotoScene("menu");
    driver.advance(300);
  }
  std::string selectedLabel() {
    auto* node = driver.find("selectedJornada");
    return node ? static_cast<ui::Text*>(node)->text() : "<none>";
  }
  std::string jackpotLabel() {
    auto* node = driver.stage().root().findByName("jackpot");
    return node ? static_cast<ui::Text*>(node)->text() : "<none>";
  }
};

}  // namespace mg::test
