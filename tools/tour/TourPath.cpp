#include "tools/tour/TourPath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/ScriptedOutcome.h"
#include "server/columns/ColumnDevelopment.h"
#include "platform/ui/PickerWheel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"

namespace mg::tour {

namespace {

using platform::Millis;

int failures = 0;

std::unique_ptr<TourSession> openSession(const Phone& phone, const std::filesystem::path& resources,
                                         const std::filesystem::path& sample, const std::filesystem::path& out,
                                         const TourRun& run) {
  std::string error;
  auto session = TourSession::open(phone, resources, out, error, run.pictureSize);
  if (!session) {
    std::cerr << "canvas: " << error << "\n";
    ++failures;
    return nullptr;
  }
  session->setPictures(run.pictures);
  session->setStepObserver(run.onStep);
  session->answerFromSample(sample, run.longNames);
  return session;
}

// A label as part of a picture's file name: letters and digits, the
// accented vowels and the eñe without their marks, anything else as '_'.
std::string fileName(std::string_view label) {
  static constexpr std::string_view kAccented[] = {"á", "é", "í", "ó", "ú", "ñ"};
  static constexpr std::string_view kPlain = "aeioun";
  std::string out;
  for (std::size_t i = 0; i < label.size();) {
    bool replaced = false;
    for (std::size_t k = 0; k < std::size(kAccented) && !replaced; ++k) {
      if (label.substr(i).starts_with(kAccented[k])) {
        out += kPlain[k];
        i += kAccented[k].size();
        replaced = true;
      }
    }
    if (replaced) continue;
    const unsigned char c = static_cast<unsigned char>(label[i++]);
    out += std::isalnum(c) ? static_cast<char>(c) : '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

// The user's moves along the path: each one made (a move that cannot be made
// is told and counted, and the tour goes on), the time its answer takes, and
// a picture where the path takes one.
class Walk {
 public:
  explicit Walk(TourSession& session) : s(session), d(session.driver()) {}

  void move(bool done, const std::string& what, Millis wait = 0, const std::string& picture = "") {
    if (!done) {
      ++failures;
      std::cerr << "step failed: " << what << " (on " << d.currentScene() << ")\n";
    }
    d.advance(wait);
    if (!picture.empty()) shot(picture);
  }
  void wait(Millis ms, const std::string& picture = "") { move(true, "", ms, picture); }
  void shot(const std::string& picture) { s.shot(picture); }

  void openFromMenu(const std::string& label, const std::string& picture = "") {
    move(d.tapText(label), "menu button " + label, 400, picture);
  }

  // The back key where the phone has one (Android), else the slide panel's
  // "Volver a Inicio", as an iPhone user would.
  void back() {
    if (!d.pressBack()) {
      move(d.tap("SlidePanel"), "open the slide panel", 600);
      move(d.tapText("Volver a Inicio"), "Volver a Inicio");
    }
    d.advance(400);
  }

  // The menu's interstitial, when its pacing shows one: pictured the first
  // time, then closed as a user would.
  void closeInterstitial() {
    d.advance(100);
    if (!s.ads().fullScreenShown()) return;
    if (!interstitialPictured_) shot("99-interstitial");
    interstitialPictured_ = true;
    move(d.tapText("Cerrar"), "close the interstitial", 300);
  }

  void startToMenu(const std::string& prefix, bool pictures) {
    s.start();
    wait(300, pictures ? prefix + "splash" : "");
    d.advance(3000);
    wait(500, pictures ? prefix + "consent" : "");
    move(d.tapImage("accept.png"), "accept the consent", 600);
  }

  // Jornada `index` on the wheel of the picker on show, then its OK.
  void pickOnWheel(int index, const std::string& what) {
    if (auto* wheel = dynamic_cast<ui::PickerWheel*>(d.find("JornadaPickerWheel"))) wheel->setIndex(index);
    wait(300);
    move(d.tapText("OK"), what, 400);
  }

  // The named scroll view scrolled to its end and pictured.
  bool scrollToEnd(const std::string& name, const std::string& picture) {
    auto* view = dynamic_cast<ui::ScrollView*>(d.stage().root().findByName(name));
    if (!view) return false;
    view->scrollToY(10000);
    wait(100, picture);
    return true;
  }

  TourSession& s;
  test::Driver& d;

 private:
  bool interstitialPictured_ = false;
};

// A column file as the export writes it: the data server's own development
// of the direct bet "1 triple y 3 dobles" for jornada 20, 16 characters a
// line (the signs and the two goals of match 15, here 4-1).
std::string columnFileOfTheTour() {
  const auto& catalogue = server::betCatalogue();
  const auto bet = std::find_if(catalogue.begin(), catalogue.end(),
                                [](const server::BetEntry& e) { return e.title == "Directa 1 triple 3 dobles"; });
  if (bet == catalogue.end()) return {};
  const auto reading = server::readColumnOrderText(
      "20#" + bet->code() + "#1X2-1X*-1**-1**-1*2-**2-1**-*X2-**2-**2-**2-1**-1**-**2-***M-*1**");
  if (!reading.order) return {};
  const auto development = server::ColumnDevelopment::plan(*reading.order);
  return development ? development->bytes(0, static_cast<std::size_t>(development->byteSize())) : std::string();
}

void information(Walk& w) {
  test::Driver& d = w.d;
  w.openFromMenu("Información de la jornada", "06-info-open");
  int n = 7;
  auto num = [&n] {
    const int k = n++;
    return (k < 10 ? "0" : "") + std::to_string(k);
  };
  for (const std::string tab : {"Comentarios", "Pronóstico", "Horarios", "Clasific.", "Análisis", "Histórico",
                                "J.Anterior"}) {
    w.move(d.tapText(tab), "info tab " + tab, 300, num() + "-info-" + fileName(tab));
    if (tab == "Clasific.") {
      for (const std::string view : {"LOCAL/VISITANTE", "SECUENCIAS", "Segunda", "LOCAL/VISITANTE", "SECUENCIAS"})
        w.move(d.tapText(view), "standings view " + view, 300, num() + "-info-clasif-" + fileName(view));
    }
    if (tab == "J.Anterior")
      w.move(d.drag(d.find("infoContent"), 0, -2000, 8), "scroll the previous jornada", 1500,
             num() + "-info-anterior-end");
  }
  w.back();
  w.closeInterstitial();
}

void coupon(Walk& w, const TourRun& run) {
  test::Driver& d = w.d;
  w.openFromMenu("Tus Quinielas", "30-coupon-empty");
  w.move(d.tapText("Añadir"), "add a coupon", 400, "31-bet-types");
  auto betTypes = [&d] { return d.find("betTypes") ? d.find("betTypes") : d.findImage("s2.png"); };
  w.move(d.drag(betTypes(), 0, -250, 6), "scroll bet types", 1500, "32-bet-types-scrolled");
  w.move(d.drag(betTypes(), 0, 600, 6), "scroll back", 1500);
  w.move(d.tap("choose2"), "choose the second bet type", 600);
  for (const std::string cell : {"011", "02X", "032", "041", "04X", "05X", "062", "071", "07X", "072"})
    w.move(d.tap(cell), "mark " + cell);
  w.wait(200, "33-coupon-marks");
  w.move(d.tapImage("rnd.png"), "random fill", 300, "34-coupon-random");
  w.move(w.scrollToEnd("grid", "35-coupon-random-end"), "find the coupon grid");
  if (auto* grid = dynamic_cast<ui::ScrollView*>(d.stage().root().findByName("grid"))) grid->scrollToY(0);
  w.wait(100);
  w.move(d.tapImage("ch1.png"), "export button", 300, "36-export-alert");
  w.move(d.pressAlertButton("Cancelar"), "cancel the export", 300);
  // Without a connection the export says so before any video.
  d.probe().setAnswer(false);
  w.move(d.tapImage("ch1.png"), "export button offline", 300);
  w.move(d.pressAlertButton("Si"), "export offline", 300, "36-export-offline-alert");
  if (d.alertOpen()) w.move(d.pressAlertButton("Ok"), "close the offline alert", 300);
  d.probe().setAnswer(true);

  w.move(d.tapImage("g1.png"), "save button", 400, "37-save-dialog-empty");
  w.move(d.tap("saveName"), "focus the name field");
  w.move(d.type(run.saveName), "type a name", 200, "38-save-dialog-named");
  w.move(d.tapText("OK"), "save OK", 400, "39-coupon-saved");
  w.move(d.tapText("Tus Quinielas"), "saved list tab", 400, "40-saved-list");
  auto* table = dynamic_cast<ui::TableView*>(d.stage().root().findByName("savedList"));
  w.move(table && table->rowView(1) && d.tap(table->rowView(1)->findByName("w1.png")), "share the saved coupon", 50,
         "41-share-layer");
  w.wait(800, "42-after-share");
  w.back();
  w.closeInterstitial();
}

// A played jornada: 20, with its results over the coupon and on its tab.
void playedJornada(Walk& w) {
  test::Driver& d = w.d;
  w.move(d.tapText("Seleccionar jornada"), "open the picker", 300);
  w.move(d.drag(d.find("JornadaPickerWheel"), 0, 40, 4), "turn the wheel to 20", 600, "43-menu-picker-20");
  w.move(d.tapText("OK"), "picker OK", 500, "44-menu-j20");
  w.openFromMenu("Tus Quinielas");
  w.wait(300, "45-past-coupon");
  w.move(d.tapText("20"), "jornada tab", 300, "46-past-jornada-tab");
  w.scrollToEnd("grid", "47-past-jornada-tab-end");
  // A coupon added for the played jornada: its marks over the results.
  w.move(d.tapText("Añadir"), "add a coupon", 400);
  w.move(d.tap("sjor1.png"), "the selection's picker", 400);
  w.pickOnWheel(20, "selection picker OK");
  w.move(d.tap("choose2"), "choose a bet type for jornada 20", 600);
  for (const std::string cell : {"012", "02X", "03X"}) w.move(d.tap(cell), "mark " + cell);
  w.wait(200, "48-added-past-coupon");
  w.back();
  w.closeInterstitial();
}

// Live results: before and after a refresh, the last goal, a failed refresh.
void live(Walk& w) {
  test::Driver& d = w.d;
  w.openFromMenu("Hoy en directo");
  w.wait(300, "50-live-before");
  w.move(d.tapImage("rf.png"), "refresh live", 50, "51-live-refreshing");
  w.wait(400, "52-live-after");
  w.move(d.tapImage("gol.png"), "last goal", 300, "53-live-last-goal");
  w.move(d.pressAlertButton("Ok") || d.pressAlertButton("OK"), "close the last goal", 300);
  d.http().scriptFile("live.json", platform::ScriptedOutcome::failure("connection refused", 200));
  w.move(d.tapImage("rf.png"), "refresh live again", 600, "54-live-error-alert");
  if (d.alertOpen()) w.move(d.pressAlertButton("Ok"), "close the error");
  w.wait(300);
  w.move(d.tapText("<"), "live back", 400);
  w.closeInterstitial();
}

// The first row of the scrutinizer's summary with some column in it.
ui::Node* firstRowWithColumns(test::Driver& d) {
  auto* summary = dynamic_cast<ui::TableView*>(d.stage().root().findByName("summaryList"));
  ui::Node* row = nullptr;
  for (int hits = 14; hits >= 0 && !row; --hits) {
    if (summary) summary->scrollToIndex(15 - hits);
    d.settle();
    auto* text = dynamic_cast<ui::Text*>(d.find("hits" + std::to_string(hits)));
    if (text && !text->text().starts_with("0 ")) row = text;
  }
  if (summary) summary->scrollToIndex(0);
  d.settle();
  return row;
}

// The scrutinizer with a column file, its summary and the detail overlay.
void scrutinizer(Walk& w) {
  test::Driver& d = w.d;
  w.openFromMenu("Escrutador");
  w.wait(300);
  w.closeInterstitial();
  w.shot("60-escruta-empty");
  w.move(d.tapText("Escrutar"), "scrutinize without a file", 300, "61-escruta-no-file-alert");
  if (d.alertOpen()) w.move(d.pressAlertButton("Ok"), "close the alert");
  w.wait(300);
  d.fileManager().scriptPick("Marcagoles20.txt", tourColumnFile());
  w.move(d.tapText("Leer archivo de desarrollo"), "read a column file", 300, "62-escruta-file");
  // Before a jornada is chosen the current one has no result yet: the band
  // claims no prize.
  w.move(d.tapText("Escrutar"), "scrutinize before a jornada is chosen", 400, "62-escruta-no-results");
  if (d.alertOpen()) w.move(d.pressAlertButton("Ok"), "close the alert", 300);
  w.move(d.tapText("Seleccionar jornada"), "scrutiny picker", 400, "63-escruta-picker");
  w.pickOnWheel(20, "scrutiny picker OK");
  w.shot("64-escruta-jornada");
  w.move(d.tapText("Escrutar"), "scrutinize", 400, "65-escruta-summary");
  w.move(d.tap(firstRowWithColumns(d)), "a summary row", 400, "66-detail-overlay");
  w.move(d.tapText("Cerrar"), "close the detail", 400, "67-escruta-after-detail");
  w.move(d.tap("SlidePanel"), "open the scrutinizer's panel", 600, "68-escruta-panel");
  w.move(d.tapText("Volver a Inicio"), "back to the menu from the panel", 600);
  w.closeInterstitial();
  w.shot("69-menu-at-end");
}

void mainTour(const Phone& phone, const std::filesystem::path& resources, const std::filesystem::path& sample,
              const std::filesystem::path& out, const TourRun& run) {
  auto session = openSession(phone, resources, sample, out, run);
  if (!session) return;
  Walk w(*session);
  test::Driver& d = w.d;
  w.startToMenu("01-", true);
  w.shot("03-menu");
  w.move(d.tapText("Seleccionar jornada"), "open the picker", 400, "05-menu-picker");
  w.move(d.tapText("OK"), "picker OK", 400);
  information(w);
  coupon(w, run);
  playedJornada(w);
  live(w);
  scrutinizer(w);
}

// The menu and the consent on the other content areas.
void otherAreas(const std::filesystem::path& resources, const std::filesystem::path& sample,
                const std::filesystem::path& out, const TourRun& run) {
  for (const TourArea& area : otherTourAreas()) {
    auto session = openSession(area.phone, resources, sample, out, run);
    if (!session) continue;
    Walk w(*session);
    test::Driver& d = w.d;
    w.startToMenu("80-" + area.name + "-", false);
    w.shot("80-" + area.name + "-menu");
    w.openFromMenu("Tus Quinielas");
    w.wait(300, "81-" + area.name + "-coupon");
    // The bet list on the narrow screens: titles beside their prices.
    w.move(d.tapText("Añadir"), "add a coupon", 400, "81-" + area.name + "-bet-types");
    // Out through a bet type and the editor's panel, as a phone without a
    // back key leaves it.
    w.move(d.tap("choose2"), "choose a bet type", 600);
    w.back();
    w.openFromMenu("Información de la jornada", "82-" + area.name + "-info");
    w.move(d.tapText("J.Anterior"), "info tab J.Anterior", 300, "82-" + area.name + "-info-anterior");
    w.back();
    // With no copy of today's results cached, a failed download is told.
    d.http().scriptFile("live.json", platform::ScriptedOutcome::failure("connection refused", 200));
    w.openFromMenu("Hoy en directo");
    w.move(d.tapImage("rf.png"), "refresh live", 600, "83-" + area.name + "-live-error-alert");
  }
}

}  // namespace

std::string tourColumnFile() { return columnFileOfTheTour(); }

std::vector<TourArea> otherTourAreas() {
  return {
      {"320x480-uniform", {"iPhone8,1", 640, 960}},
      {"360x480-uniform", {"iPad7,5", 768, 1024}},
      {"320x512-stretch", {"Galaxy Tab A", 800, 1280}},
  };
}

int runMainTour(const Phone& phone, const std::filesystem::path& resources, const std::filesystem::path& sample,
                const std::filesystem::path& out, const TourRun& run) {
  failures = 0;
  mainTour(phone, resources, sample, out, run);
  return failures;
}

int runOtherAreas(const std::filesystem::path& resources, const std::filesystem::path& sample,
                  const std::filesystem::path& out, const TourRun& run) {
  failures = 0;
  otherAreas(resources, sample, out, run);
  return failures;
}

}  // namespace mg::tour
