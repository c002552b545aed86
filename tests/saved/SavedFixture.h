#pragma once
// A headless app with the save dialog and the saved list registered, the
// back key of the app installed, and stand-ins for the coupon editor and the
// menu, so that every switch the two screens make can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/SettingsRecord.h"
#include "app/saved/SavedScreens.h"
#include "app/shell/BackKey.h"
#include "documents/JornadaDocument.h"
#include "platform/ui/Text.h"
#include "tests/support/ScreenFixture.h"

namespace mg::app::testing {

// Record k of a forecast list: "k;Local k;Visitante k;x;45;30;25".
inline std::string forecastList(int records = 15) {
  std::string list;
  for (int k = 1; k <= records; ++k)
    list += std::to_string(k) + ";Local " + std::to_string(k) + ";Visitante " + std::to_string(k) + ";x;45;30;25|";
  return list;
}

inline std::string jornadaJson(const std::string& number, const std::string& fecha = "21/12/2026",
                               const std::string& analisis = forecastList()) {
  nlohmann::json q = {{"jornada", number}, {"fecha", fecha}, {"status", "open"}, {"analisis", analisis}};
  return nlohmann::json{{"quiniela", q}}.dump();
}

inline JornadaDocument jornadaDocument(const std::string& number, const std::string& fecha = "21/12/2026") {
  return std::move(*JornadaDocument::parse(jornadaJson(number, fecha)).value);
}

inline SavedQuiniela entry(const std::string& nombre, const std::string& jornada = "23",
                           const std::string& choosen = "SM", const std::string& row1 = "1**") {
  SavedQuiniela e;
  e.nombre = nombre;
  e.jornada = jornada;
  e.fecha = "fecha " + jornada;
  e.pronostico = Prediction::cleared();
  e.pronostico.row(1) = row1;
  e.choosen = choosen;
  return e;
}

class SavedScreenTest : public ScreenTest {
 protected:
  // The app state is left without an ad service.
  SavedScreenTest() : ScreenTest(Options{.ads = false}) {
    // A later run: the record is loaded and shares its lists with the app state.
    record = std::make_shared<GameSettings>();
    record->cookies = true;
    record->saves = state.saves;
    record->winner = state.winner;
    record->jornada = jornadaDocument("20", "record's jornada");
    state.gameSettings = record;
    state.jornada = jornadaDocument("23");
    state.choosen = "SM";
    state.nombre = "Jugada";

    driver.scenes().registerScene("getfile", [this] { return makeSaveDialogScene(context); });
    driver.scenes().registerScene("tusquin", [this] { return makeSavedListScene(context); });
    for (const char* name : {"quini", "menu"}) registerStandIn(name);
    driver.device().setKeyHandler(BackKeyHandler(context));
  }

  // The editor's save button, as it prepares the dialog.
  void prepareSave() {
    SavedQuiniela save;
    save.jornada = "23";
    save.fecha = "21/12/2026";
    save.pronostico = *state.winner;
    save.choosen = state.choosen.value_or("");
    state.save = save;
  }

  // Comes from the editor, as the app does.
  void enter(const std::string& scene) {
    ASSERT_TRUE(driver.goTo("quini"));
    driver.scenes().removeHidden();
    ASSERT_TRUE(driver.scenes().gotoScene(scene));
    driver.advance(300);
    ASSERT_EQ(driver.currentScene(), scene);
  }

  void writeDocument(const std::string& name, const std::string& body) {
    ASSERT_TRUE(driver.files().write(platform::Folder::Documents, name, body));
  }

  // bat.json as it is on disk; null when it was never written.
  nlohmann::json storedRecord() {
    auto text = driver.files().read(platform::Folder::Documents, "bat.json");
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
  }
  std::vector<std::string> storedNames() {
    std::vector<std::string> names;
    auto json = storedRecord();
    if (!json.is_object() || !json.contains("saves")) return names;
    for (const auto& e : json["saves"]) names.push_back(e.value("nombre", "<none>"));
    return names;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : *state.saves) out.push_back(e.nombre);
    return out;
  }
  std::string textOf(ui::Node* node) {
    if (!node || node->kind() != ui::NodeKind::Text) return "<none>";
    return static_cast<ui::Text*>(node)->text();
  }

  std::shared_ptr<GameSettings> record;
};

}  // namespace mg::app::testing
