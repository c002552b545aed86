// Pictures of the prize band of the scrutinizer and of the
// coupon's chances, drawn offscreen with the real fonts and images:
//   build/<dir>/tools/prize-shots/mg_prize_shots OUTPUT_FOLDER
// Each picture is built from app state and documents of its own on the
// headless services; nothing is fetched.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/coupon/CouponScreens.h"
#include "app/scrutiny/DetailOverlay.h"
#include "app/scrutiny/ScrutinyScene.h"
#include "tools/support/ShotDocuments.h"
#include "tools/support/ShotRig.h"
#include "platform/ui/Button.h"

namespace {

using namespace mg;
using namespace mg::app;

const std::string kResults = "1X21X21X12X211";

// The results of jornada 20 in the document of 21, with 2-3 in match 15.
std::string jornada21() {
  std::string ultima;
  for (int k = 1; k <= 14; ++k) ultima += std::to_string(k) + ";Casa;Fuera;" + kResults.substr(k - 1, 1) + "|";
  ultima += "15;Casa;Fuera;2-3|";
  return nlohmann::json{{"quiniela", {{"jornada", "21"}, {"fecha", "21/12/2026"}, {"ultima", ultima}}}}.dump();
}

std::string jornadaJson(const std::string& number) {
  return nlohmann::json{{"quiniela",
                         {{"jornada", number}, {"fecha", "28/12/2026"}, {"status", "open"}, {"analisis", shots::forecastList([](int k) { return "Local" + std::to_string(k) + ";Visitante" + std::to_string(k); })}}}}
      .dump();
}

// The results with the first `misses` signs wrong, and a pleno.
std::string column(int misses, const std::string& pleno) {
  std::string line = kResults;
  for (int i = 0; i < misses; ++i) line[static_cast<std::size_t>(i)] = line[static_cast<std::size_t>(i)] == '1' ? 'X' : '1';
  return line + pleno;
}

std::string columnFile() {
  std::string file;
  const std::vector<std::pair<int, std::string>> columns = {
      {0, "2M"}, {0, "01"}, {1, "2M"}, {1, "00"}, {2, "11"}, {2, "2M"}, {2, "10"}, {3, "00"},
      {3, "M1"}, {3, "20"}, {4, "02"}, {4, "11"}, {4, "22"}, {4, "M0"}, {6, "2M"}, {9, "00"}};
  for (const auto& [misses, pleno] : columns) file += column(misses, pleno) + "\n";
  return file;
}

struct Shot {
  std::string file;
  std::string scene;
  std::function<void(AppState&, platform::HeadlessPlatform&)> prepare;
  std::function<void(ui::Ui&, platform::HeadlessPlatform&)> act;
  float height = 570;  // of the phone's content area
};

bool take(const Shot& shot, const std::filesystem::path& out) {
  auto rig = shots::ShotRig::open(MG_BUILT_RESOURCE_DIR, shot.height);
  if (!rig) return false;
  AppState& state = rig->state();
  AppContext& context = rig->context();
  state.current = std::move(*JornadaDocument::parse(jornadaJson("22")).value);
  state.jornada = state.current;
  shot.prepare(state, rig->headless());

  auto& scenes = rig->ui().scenes;
  scenes.registerScene("quini", [&context] { return makeQuiniScene(context); });
  scenes.registerScene("escruta", escrutaSceneFactory(context));
  scenes.registerScene("resul", detailOverlayFactory(context));
  rig->show(shot.scene);
  if (shot.act) shot.act(rig->ui(), rig->headless());
  rig->driver().advance(100);
  return rig->save(out / shot.file);
}

void scrutinized(ui::Ui& ui, platform::HeadlessPlatform& headless) {
  auto* screen = dynamic_cast<ScrutinyScene*>(ui.scenes.scene("escruta"));
  if (!screen) return;
  screen->readFile();
  headless.loop.advance(100);
  screen->chooseJornada("20");
  screen->scrutinize();
}

// Jornada 22 in play: rows 1 to 11 over with the results' signs, rows 12 to
// 14 and the pleno still at minute 60.
std::string live22() {
  std::string partidos;
  for (int k = 1; k <= 15; ++k) {
    const bool over = k <= 11;
    const std::string sign = k <= 14 ? kResults.substr(static_cast<std::size_t>(k - 1), 1) : "1";
    partidos += std::to_string(k) + ";Casa;Fuera;;" + (over ? "Fin;Fin" : "60';2T") + ";1-0;" + sign + "|";
  }
  return nlohmann::json{{"update", {{"partidos", partidos}, {"fecha", "21:50"}}}}.dump();
}

void scrutinizedWithout(ui::Ui& ui, platform::HeadlessPlatform& headless, const char* jornada) {
  auto* screen = dynamic_cast<ScrutinyScene*>(ui.scenes.scene("escruta"));
  if (!screen) return;
  screen->readFile();
  headless.loop.advance(100);
  if (jornada) screen->chooseJornada(jornada);
  screen->scrutinize();
}

void pressButton(ui::Ui& ui, const std::string& name) {
  if (auto* button = dynamic_cast<ui::Button*>(ui.stage.root().findByName(name)))
    if (button->options().onRelease) button->options().onRelease();
}

void openCoupon(AppState& s, const std::string& code, const std::vector<const char*>& rows) {
  s.choosen = code;
  s.nombre = "Jugada";
  for (std::size_t r = 0; r < rows.size(); ++r) s.winner->row(static_cast<int>(r) + 1) = rows[r];
  s.winner->row(15) = "*1**";
  s.winner->row(16) = "0***";
}

}  // namespace

int main(int argc, char** argv) {
  auto scrutiny = [](AppState&, platform::HeadlessPlatform& headless) {
    headless.files.write(platform::Folder::Documents, "mg21.json", jornada21());
    headless.fileManager.scriptPick("Marcagoles20.txt", columnFile());
  };
  const std::vector<const char*> direct = {"1**", "1X*", "**2", "1X2", "*X*", "1**", "1X*",
                                           "**2", "1**", "*X2", "1**", "1**", "*X*", "1**"};
  const std::vector<Shot> shots = {
      {"prize-band.png", "escruta", scrutiny, scrutinized},
      {"prize-band-480.png", "escruta", scrutiny,
       [](ui::Ui& ui, platform::HeadlessPlatform& headless) {
         scrutinized(ui, headless);
         pressButton(ui, "Ver premios");
       },
       480},
      {"prize-band-no-results.png", "escruta", scrutiny,
       [](ui::Ui& ui, platform::HeadlessPlatform& headless) { scrutinizedWithout(ui, headless, nullptr); }},
      {"prize-band-provisional.png", "escruta",
       [&](AppState& s, platform::HeadlessPlatform& headless) {
         scrutiny(s, headless);
         headless.files.write(platform::Folder::Documents, "live22.json", live22());
       },
       [](ui::Ui& ui, platform::HeadlessPlatform& headless) { scrutinizedWithout(ui, headless, "22"); }},
      {"prize-band-provisional-480.png", "escruta",
       [&](AppState& s, platform::HeadlessPlatform& headless) {
         scrutiny(s, headless);
         headless.files.write(platform::Folder::Documents, "live22.json", live22());
       },
       [](ui::Ui& ui, platform::HeadlessPlatform& headless) {
         scrutinizedWithout(ui, headless, "22");
         pressButton(ui, "Ver premios");
       },
       480},
      {"chances-button.png", "quini", [&](AppState& s, platform::HeadlessPlatform&) { openCoupon(s, "SM", direct); }, {}},
      {"chances-sheet.png", "quini", [&](AppState& s, platform::HeadlessPlatform&) { openCoupon(s, "SM", direct); },
       [](ui::Ui& ui, platform::HeadlessPlatform&) { pressButton(ui, "Probabilidades"); }},
      {"chances-sheet-reduced.png", "quini",
       [&](AppState& s, platform::HeadlessPlatform&) {
         openCoupon(s, "R-13-4-0-6,75€",
                    {"1X2R", "1X*", "**2", "1X2R", "*X*", "1X2R", "1**", "**2", "1X2R", "*X2", "1**", "1**", "*X*",
                     "1**"});
       },
       [](ui::Ui& ui, platform::HeadlessPlatform&) { pressButton(ui, "Probabilidades"); }},
  };
  return shots::takeShots(argc, argv, "mg_prize_shots", shots, take);
}
