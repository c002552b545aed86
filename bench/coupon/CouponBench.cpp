// The editor's work per touch and per redraw, measured on the headless
// platform so that only the app's own code (and the display tree) counts.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/coupon/CouponEditor.h"
#include "app/coupon/CouponScreens.h"
#include "app/headless/AppOnDriver.h"
#include "platform/ui/Image.h"

namespace {

using namespace mg;
using namespace mg::app;

std::string records(const std::string& tail) {
  std::string list;
  for (int k = 1; k <= 15; ++k) list += std::to_string(k) + ";Equipo local " + std::to_string(k) + ";Equipo visitante;" + tail + "|";
  return list;
}

std::string jornadaJson(const std::string& number, const std::string& status) {
  std::string numjor;
  for (int k = 1; k <= 15; ++k) numjor += "Primera|";
  return nlohmann::json{{"quiniela",
                         {{"jornada", number}, {"fecha", "21/12/2026"}, {"status", status},
                          {"analisis", records("x;45;30;25;1;B;L;S;BM")}, {"numjor", numjor}}}}
      .dump();
}

// One editor on a phone-sized headless screen.
struct Bench : test::AppOnDriver {
  explicit Bench(bool open) : AppOnDriver(test::DriverOptions{320, 480, {}, false}) {
    state.current = std::move(*JornadaDocument::parse(jornadaJson("23", "open")).value);
    state.jornada = std::move(*JornadaDocument::parse(jornadaJson(open ? "23" : "22", "closed")).value);
    state.choosen = "SM";
    state.nombre = "Jugada";
    state.setAddedCouponEditable(false);
    for (int r = 1; r <= 14; ++r) state.winner->row(r) = "1X*";
    state.winner->row(15) = "0***";
    state.winner->row(16) = "*1**";
    driver.files().write(platform::Folder::Documents, "live22.json",
                         nlohmann::json{{"update", {{"partidos", records(";Fin;;2-1;1")}, {"fecha", "20:00"}}}}.dump());
    driver.scenes().registerScene("quini", [this] { return makeQuiniScene(context); });
    driver.goTo("quini");
    editor = dynamic_cast<CouponEditor*>(driver.scenes().scene("quini"));
  }

  CouponEditor* editor = nullptr;
};

void BM_ToggleSign(benchmark::State& st) {
  Bench bench(true);
  auto* cell = static_cast<ui::Image*>(bench.editor->view().findByName("142"));
  if (!cell) {
    st.SkipWithError("no cell 142");
    return;
  }
  for (auto _ : st) bench.editor->toggleSign(*cell, CellRef{14, '2'});
  benchmark::DoNotOptimize(bench.state.winner->row(14));
}
BENCHMARK(BM_ToggleSign)->Unit(benchmark::kMicrosecond);

void BM_DrawQuinAndLoadPartidos(benchmark::State& st) {
  Bench bench(false);
  for (auto _ : st) {
    bench.editor->drawQuin();
    bench.editor->loadPartidos();
  }
  benchmark::DoNotOptimize(bench.editor->view().childCount());
}
BENCHMARK(BM_DrawQuinAndLoadPartidos)->Unit(benchmark::kMicrosecond);

}  // namespace
