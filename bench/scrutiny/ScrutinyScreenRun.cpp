// The scrutinizer screen with the 3^14 column file (4,782,969 columns), on
// the headless driver: how long the touch of "Escrutar" and the opening of
// the detail hold the app thread (one frame each), what a scroll of the
// detail costs, and how much memory above the idle screen they need at
// their peak. Run:
//   build/<dir>/bench/scrutiny/mg_scrutiny_screen_run
// Goals: no frame over 50 ms; peak under 64 MiB above idle.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/headless/AppOnDriver.h"
#include "app/scrutiny/DetailOverlay.h"
#include "app/scrutiny/ScrutinyScene.h"
#include "platform/ui/TableView.h"
#include "tests/scrutiny/ScrutinyDocuments.h"

namespace {

using Clock = std::chrono::steady_clock;

long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

// Forgets the peak so far, so the next peak is of what follows.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The direct coupon of fourteen triples, in the server's order.
void writeDevelopment(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  std::string line = "1111111111111101\n";
  const char next[] = {'X', '2', '1'};
  std::string block;
  for (long n = 0; n < 4782969; ++n) {
    block += line;
    for (int i = 13; i >= 0; --i) {
      char& c = line[static_cast<std::size_t>(i)];
      c = next[c == '1' ? 0 : c == 'X' ? 1 : 2];
      if (c != '1') break;
    }
    if (block.size() > (1 << 20)) {
      out << block;
      block.clear();
    }
  }
  block.pop_back();  // no line feed after the last column
  out << block;
}

}  // namespace

int main() {
  using namespace mg;
  test::AppOnDriver rig(test::DriverOptions{320, 480, {}, false});
  test::Driver& driver = rig.driver;
  app::AppState& state = rig.state;
  app::AppContext& context = rig.context;
  state.ads = &driver.ads();
  driver.scenes().registerScene("escruta", app::escrutaSceneFactory(context));
  driver.scenes().registerScene("resul", app::detailOverlayFactory(context));

  // Jornada 20's results, from `ultima` of jornada 21.
  state.jornada = *app::JornadaDocument::fromJson(app::testing::jornadaJson("20"));
  const std::string signs = "1X21X21X21X21X";
  driver.files().write(platform::Folder::Documents, "mg21.json",
                       app::testing::jornadaBody("21", "", app::testing::ultimaList(signs)));
  if (!driver.goTo("escruta")) return 1;
  auto* screen = dynamic_cast<app::ScrutinyScene*>(driver.scenes().scene("escruta"));
  driver.fileManager().scriptPick("Marcagoles20.txt", "x");
  driver.tapText("Leer archivo de desarrollo");
  driver.settle();
  const auto path = driver.files().path(platform::Folder::Temporary, "Marcagoles20.txt");
  writeDevelopment(path->string());
  screen->chooseJornada("20");
  driver.settle();

  const long idleKb = statusKb("VmRSS:");
  resetPeak();
  auto start = Clock::now();
  driver.tapText("Escrutar");
  const double scrutinyMs = msSince(start);
  const long afterScrutinyPeak = statusKb("VmHWM:");
  std::printf("columns %llu, 5 hits %llu\n", static_cast<unsigned long long>(screen->tally().total()),
              static_cast<unsigned long long>(screen->tally().count(5)));

  // The largest row of a scrutiny with results: 5 hits, 1,025,024 lines.
  start = Clock::now();
  screen->openDetail(5);
  driver.settle();
  const double detailMs = msSince(start);
  driver.advance(300);
  auto* list = dynamic_cast<ui::TableView*>(driver.stage().root().findByName("detailList"));
  start = Clock::now();
  const int scrolls = 200;
  for (int i = 1; i <= scrolls; ++i) {
    list->scrollToY(static_cast<float>(i) * 4000.0f);
    driver.settle();
  }
  const double scrollMs = msSince(start) / scrolls;
  const long peakKb = statusKb("VmHWM:");
  std::printf("detail rows %d\n", list ? list->rowCount() : -1);
  constexpr double kFrameGoalMs = 50;
  std::printf("scrutiny frame %.1f ms, detail open frame %.1f ms (goal <= %.0f ms each: %s)\n", scrutinyMs, detailMs,
              kFrameGoalMs, std::max(scrutinyMs, detailMs) <= kFrameGoalMs ? "met" : "NOT met");
  std::printf("detail scroll %.3f ms a frame\n", scrollMs);
  std::printf("peak above idle: %.1f MiB after scrutiny, %.1f MiB with the detail (goal < 64 MiB)\n",
              static_cast<double>(afterScrutinyPeak - idleKb) / 1024, static_cast<double>(peakKb - idleKb) / 1024);
  std::remove(path->string().c_str());
  return 0;
}
