// Renders the coupon screens offscreen with the real fonts and images and
// saves them as PNG files, so their look can be checked by eye:
//   build/<dir>/tools/coupon-shots/mg_coupon_shots OUTPUT_FOLDER [SAMPLE_FOLDER]
// With the sample documents of the data server (sample/), one more picture
// shows a played jornada of the sample season over a coupon.
// Each picture is built from app state and documents of its own on the
// headless services; nothing is fetched.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/coupon/CouponScreens.h"
#include "app/coupon/export/ColumnExport.h"
#include "app/shell/BackKey.h"
#include "platform/headless/driver/FileText.h"
#include "platform/ui/ScrollView.h"
#include "tools/support/ShotDocuments.h"
#include "tools/support/ShotRig.h"

namespace {

using namespace mg;
using namespace mg::app;

const std::vector<std::pair<std::string, std::string>> kMatches = {
    {"Real Madrid", "Sevilla"},  {"Betis", "Valencia"},      {"Girona", "Alavés"},
    {"Osasuna", "Getafe"},       {"Villarreal", "Cádiz"},    {"Las Palmas", "Mallorca"},
    {"Athletic", "Rayo"},        {"Celta", "Granada"},       {"Almería", "Real Sociedad"},
    {"Leganés", "Eibar"},        {"Sporting", "Oviedo"},     {"Zaragoza", "Racing"},
    {"Levante", "Tenerife"},     {"Barcelona", "Atlético"},  {"Espanyol", "Elche"}};

std::string clubs(int k) { return kMatches[k - 1].first + ";" + kMatches[k - 1].second; }

std::string jornadaJson(const std::string& number, const std::string& status) {
  std::string numjor;
  for (int k = 1; k <= 15; ++k) numjor += std::string(k <= 9 ? "1ª" : "2ª") + " División|";
  return nlohmann::json{{"quiniela",
                         {{"jornada", number}, {"fecha", "21/12/2026"}, {"status", status},
                          {"analisis", shots::forecastList(clubs)}, {"numjor", numjor}}}}
      .dump();
}

std::string liveJson() {
  const char* results[] = {"Fin;;2-1;1", "Fin;;1-1;X", ";Fin;0-2;2", "Fin;;1-0;1", "Fin;;0-0;X",
                           "Fin;;3-1;1", "Fin;;1-2;2", "Fin;;2-2;X", "Fin;;0-1;2", "Fin;;2-0;1",
                           "67';;1-0;1", "55';;0-0;X", "Fin;;1-3;2", "20';;0-1;2", "Fin;;3-0;1"};
  const std::string list = shots::matchList(clubs, [&results](int k) { return std::string(";") + results[k - 1]; });
  return nlohmann::json{{"update", {{"partidos", list}, {"fecha", "Domingo 19:52"}}}}.dump();
}

struct Shot {
  std::string file;
  std::string scene;
  std::function<void(AppState&, platform::Files&)> prepare;
  bool scrollToEnd = false;
  // What a user does on the screen before the picture, on the driver.
  std::function<void(test::Driver&)> act = {};
  float contentHeight = 570;
};

// A coupon of the bet type, named, filled: rows 1 to 14 as given (the rest
// of them single), the two goal rows.
void fillCoupon(AppState& s, const std::string& code, const std::string& name, const std::vector<std::string>& rows,
                const std::string& home, const std::string& away) {
  s.choosen = code;
  s.nombre = name;
  for (int r = 1; r <= 14; ++r)
    s.winner->row(r) = r <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r - 1)] : "1**";
  s.winner->row(15) = home;
  s.winner->row(16) = away;
}

// A coupon just made from a bet type and filled.
std::function<void(AppState&, platform::Files&)> freshCoupon(std::string code, std::vector<std::string> rows,
                                                              std::string home, std::string away) {
  return [=](AppState& s, platform::Files&) { fillCoupon(s, code, "Jugada", rows, home, away); };
}

bool take(const Shot& shot, const std::filesystem::path& out) {
  auto rig = shots::ShotRig::open(MG_BUILT_RESOURCE_DIR, shot.contentHeight);
  if (!rig) return false;
  AppState& state = rig->state();
  AppContext& context = rig->context();
  state.setAddedCouponEditable(false);
  state.current = std::move(*JornadaDocument::parse(jornadaJson("23", "open")).value);
  state.jornada = state.current;
  shot.prepare(state, rig->headless().files);

  auto& scenes = rig->ui().scenes;
  scenes.registerScene("quini", quiniSceneWithExport(context));
  rig->driver().device().setKeyHandler(BackKeyHandler(context));
  scenes.registerScene("selquin", [&context] { return makeSelquinScene(context); });
  rig->show(shot.scene);
  if (shot.scrollToEnd) {
    if (auto* grid = dynamic_cast<ui::ScrollView*>(rig->ui().stage.root().findByName("grid"))) grid->scrollToY(10000);
  }
  if (shot.act) shot.act(rig->driver());
  return rig->save(out / shot.file);
}

// A bet on a played jornada, with its live results cached: the top and the
// bottom of the grid are both pictured.
void pastCoupon(AppState& s, platform::Files& files) {
  s.jornada = std::move(*JornadaDocument::parse(jornadaJson("22", "closed")).value);
  fillCoupon(s, "SM", "Domingo",
             {"1**", "1X*", "1**", "1**", "*X*", "1**", "**2", "1**", "*X2", "1**", "1**", "*X*", "**2", "1X2"},
             "***M", "*1**");
  files.write(platform::Folder::Documents, "live22.json", liveJson());
}

const std::vector<std::string> kFourteenTriples(14, "1X2");

// The export of fourteen triples confirmed, its video on, 15.9 MB arrived.
void exportUnderWay(test::Driver& d) {
  d.ads().setLoaded(platform::AdKind::RewardedVideo, true);
  d.http().scriptFile("Marcagoles23.txt", platform::ScriptedOutcome::held());
  d.tapImage("ch1.png");
  d.pressAlertButton("Si");
  d.settle();
  d.pressAlertButton("Ok");
  d.ads().fire(platform::AdPhase::Closed, platform::AdKind::RewardedVideo);
  const auto requests = d.http().requestsForFile("Marcagoles23.txt");
  if (!requests.empty()) d.http().setBytesReceived(requests.back().id, 15'900'000);
  d.advance(1300);
}

void openChances(test::Driver& d) {
  d.tapText("Probabilidades");
  d.advance(100);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Shot> shots = {
      {"coupon-selection.png", "selquin", [](AppState&, platform::Files&) {}},
      {"coupon-open.png", "quini",
       [](AppState& s, platform::Files&) {
         s.choosen = "SM";
         s.nombre = "Jugada";
         const char* rows[] = {"1**", "1X*", "**2", "1**"};
         for (int r = 1; r <= 4; ++r) s.winner->row(r) = rows[r - 1];
       }},
      {"coupon-reduced.png", "quini",
       freshCoupon("R-13-4-0-6,75€",
                   {"1X2R", "1X2R", "1**", "1X2R", "*X*", "1X*", "1**", "**2", "1X2R", "1**", "*X*", "1**", "**2"},
                   "*1**", "0***")},
      {"coupon-conditioned-short.png", "quini", freshCoupon("C-14-4-0-24,00€", {"1X2", "1X2", "1X2"}, "*1**", "0***")},
      {"coupon-too-large.png", "quini",
       freshCoupon("SM-0,75€", std::vector<std::string>(14, "1X2"), "01**", "0***")},
      {"coupon-big-price.png", "quini", freshCoupon("SM-0,75€", kFourteenTriples, "0***", "*1**")},
      {"coupon-export-progress.png", "quini", freshCoupon("SM-0,75€", kFourteenTriples, "0***", "*1**"), false,
       exportUnderWay},
      {"coupon-look-alike.png", "quini",
       freshCoupon("R-12-0-11-33,00€", std::vector<std::string>(11, "1X*R"), "0***", "*1**")},
      {"coupon-chances-sheet.png", "quini", freshCoupon("SM-0,75€", {"1X2", "1X*"}, "0***", "*1**"), false,
       openChances},
      {"coupon-chances-after-back.png", "quini", freshCoupon("SM-0,75€", {"1X2", "1X*"}, "0***", "*1**"), false,
       [](test::Driver& d) {
         openChances(d);
         d.pressBack();
         d.advance(100);
       }},
      {"coupon-selection-320x480.png", "selquin", [](AppState&, platform::Files&) {}, false, {}, 480},
      // A table from a newer server with a reduction this app cannot play.
      {"coupon-selection-unplayable.png", "selquin",
       [](AppState&, platform::Files& files) {
         const std::string table =
             "cab;Reducidas propias|Propia 3 dobles al 13;6 menos que directa - 2 apuestas;1,50€;R-13-0-3"
             "|Propia 5 triples al 13;nueva - 27 apuestas;20,25€;R-13-5-0"
             "|Propia 4 dobles al 13;12 menos que directa - 4 apuestas;3,00€;R-13-0-4";
         files.write(platform::Folder::Documents, "red.json",
                     nlohmann::json{{"reducidas", {{"reducidas", table}}}}.dump());
       }},
      {"coupon-reduced-320x480.png", "quini",
       freshCoupon("R-13-4-0-6,75€", {"1X2R", "1X2R", "1**", "1X2R", "*X*", "1X*", "1**", "**2", "1X2R"}, "*1**",
                   "0***"),
       false, {}, 480},
      {"coupon-past.png", "quini", pastCoupon},
      {"coupon-past-end.png", "quini", pastCoupon, true},
  };
  if (argc >= 3) {
    const std::filesystem::path sample = argv[2];
    const std::string current = test::fileText(sample / "mg21.json"), played = test::fileText(sample / "mg20.json"),
                      live = test::fileText(sample / "live20.json");
    shots.push_back({"coupon-sample-played.png", "quini",
                     [current, played, live](AppState& s, platform::Files& files) {
                       s.current = std::move(*JornadaDocument::parse(current).value);
                       s.jornada = std::move(*JornadaDocument::parse(played).value);
                       fillCoupon(s, "R-13-4-0-6,75€", "Peña",
                                  {"1X2R", "1X2R", "*X*", "1**", "1X2R", "1**", "**2", "1X2R", "*X2", "1**", "1**",
                                   "*X*", "**2", "1**"},
                                  "**2*", "*1**");
                       files.write(platform::Folder::Documents, "live20.json", live);
                     }});
  }
  return shots::takeShots(argc, argv, "mg_coupon_shots", shots, take);
}
