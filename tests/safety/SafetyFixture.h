#pragma once
// The whole app on the headless driver, in a later run whose bat.json holds
// saved coupons, with the moves that save one more through the save dialog.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/core/SavedQuiniela.h"
#include "tests/startup/AppFixture.h"

namespace mg::test {

class SafetyFixture : public AppFixture {
 protected:
  static nlohmann::json savedEntry(const std::string& nombre) {
    return {{"nombre", nombre},
            {"jornada", "20"},
            {"fecha", "d"},
            {"choosen", "SM"},
            {"pronostico", app::toJson(app::Prediction::cleared())}};
  }
  // A bat.json with consent given, the named entries and jornada 20.
  void writeRecordWithSaves(const std::vector<std::string>& names) {
    nlohmann::json saves = nlohmann::json::array();
    for (const auto& n : names) saves.push_back(savedEntry(n));
    writeDocument("bat.json", nlohmann::json{{"cookies", true},
                                             {"SelectedFile", ""},
                                             {"SelectedDate", ""},
                                             {"saves", saves},
                                             {"jornada", jornadaJson("20", "d")}}
                                  .dump());
  }
  // A new run of the app on the same folders, up to its menu.
  void restart() {
    app.reset();
    startPastSplash();
  }

  std::vector<std::string> savedNames() {
    std::vector<std::string> out;
    for (const auto& e : *state().saves) out.push_back(e.nombre);
    return out;
  }
  std::string batJson() {
    return files().read(platform::Folder::Documents, "bat.json").value_or("<missing>");
  }

  // What the coupon editor's save button does, then a name typed and "OK".
  void saveThroughTheDialog(const std::string& name) {
    app::SavedQuiniela save;
    save.jornada = "20";
    save.pronostico = *state().winner;
    state().save = save;
    state().choosen = "SM";
    // Every switch of the app discards the hidden screens first.
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.goTo("getfile"));
    ASSERT_TRUE(driver.tap("saveName"));
    ASSERT_TRUE(driver.type(name));
    ASSERT_TRUE(driver.tapText("OK")) << driver.dumpTree();
    driver.advance(400);
  }
};

}  // namespace mg::test
