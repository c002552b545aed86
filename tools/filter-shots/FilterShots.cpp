// Pictures of a filtered direct coupon, at 320x480 and 360x640, each
// checked by the tour's text layout check:
//   build/<dir>/tools/filter-shots/mg_filter_shots OUTPUT_FOLDER
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/SettingsRecord.h"
#include "app/coupon/CouponScreens.h"
#include "app/coupon/export/ColumnExport.h"
#include "app/saved/SavedScreens.h"
#include "tools/support/ShotDocuments.h"
#include "tools/support/ShotRig.h"
#include "tools/tour/TextLayoutCheck.h"

namespace {

using namespace mg;
using namespace mg::app;
using bets::Condition;

std::string clubs(int k) {
  static const char* names[] = {"Real Madrid;Sevilla", "Betis;Valencia", "Girona;Alavés", "Osasuna;Getafe",
                                "Villarreal;Cádiz",    "Las Palmas;Mallorca", "Athletic;Rayo", "Celta;Granada",
                                "Almería;Real Sociedad", "Leganés;Eibar", "Sporting;Oviedo", "Zaragoza;Racing",
                                "Levante;Tenerife", "Barcelona;Atlético", "Espanyol;Elche"};
  return names[k - 1];
}

std::string jornadaJson() {
  return nlohmann::json{{"quiniela",
                         {{"jornada", "23"}, {"fecha", "21/12/2026"}, {"status", "open"},
                          {"analisis", shots::forecastList(clubs)}}}}
      .dump();
}

// Six triples and two doubles, named, with three conditions on.
void filteredCoupon(AppState& s) {
  s.choosen = "SM-0,75€";
  s.nombre = "Peña";
  const char* rows[] = {"1X2", "1X2", "1X*", "1X2", "*X2", "1X2", "1**", "1X2", "**2", "1X2", "1**", "*X*", "1**", "1X2"};
  for (int r = 1; r <= 14; ++r) s.winner->row(r) = rows[r - 1];
  s.winner->row(15) = "0***";
  s.winner->row(16) = "*1**";
  s.filtros[Condition::Draws] = {true, 2, 5};
  s.filtros[Condition::Changes] = {true, 5, 11};
  s.filtros[Condition::Favourites] = {true, 3, 11};
}

struct Shot {
  std::string name;
  std::string scene;
  std::function<void(test::Driver&)> act;
};

struct Area {
  std::string name;
  float width, height;
};

bool take(const Shot& shot, const Area& area, const std::filesystem::path& out) {
  auto rig = shots::ShotRig::open(MG_BUILT_RESOURCE_DIR, area.height, area.width);
  if (!rig) return false;
  AppState& state = rig->state();
  AppContext& context = rig->context();
  state.setAddedCouponEditable(false);
  state.current = std::move(*JornadaDocument::parse(jornadaJson()).value);
  state.jornada = state.current;
  filteredCoupon(state);
  // The saved list holds the filtered coupon and a plain one.
  SavedQuiniela plain = makeSavedQuiniela(state, "Sin filtros");
  keepFilters(plain, {});
  state.saves->push_back(makeSavedQuiniela(state, "Peña"));
  state.saves->push_back(plain);
  state.gameSettings = std::make_shared<GameSettings>();
  state.gameSettings->saves = state.saves;

  auto& scenes = rig->ui().scenes;
  scenes.registerScene("quini", quiniSceneWithExport(context));
  scenes.registerScene("tusquin", [&context] { return makeSavedListScene(context); });
  rig->show(shot.scene);
  if (shot.act) shot.act(rig->driver());
  rig->driver().advance(100);
  const std::string file = "filters-" + shot.name + "-" + area.name + ".png";
  bool ok = rig->save(out / file);
  for (const auto& fault : tour::textLayoutFaults(rig->ui().stage)) {
    std::cerr << file << ": " << fault.what << "\n";
    ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const auto folder = shots::shotOutputFolder(argc, argv, "mg_filter_shots");
  if (!folder) return 2;
  const std::vector<Area> areas = {{"320x480", 320, 480}, {"360x640", 360, 640}};
  const std::vector<Shot> shots = {
      {"editor", "quini", {}},
      {"sheet", "quini", [](test::Driver& d) { d.tapText("Filtros"); }},
      {"sheet-refused", "quini",
       [](test::Driver& d) {
         d.tapText("Filtros");
         d.advance(50);
         d.tap("Doses:on");
         for (int i = 0; i < 12; ++i) d.tap("Doses:min+");
       }},
      {"saved-list", "tusquin", {}},
  };
  bool ok = true;
  for (const Area& area : areas)
    for (const Shot& shot : shots) ok = take(shot, area, *folder) && ok;
  return ok ? 0 : 1;
}
