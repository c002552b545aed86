// Renders the information screen offscreen with the real fonts and images,
// one picture per tab, so its look can be checked by eye:
//   mg_info_shots OUTPUT_FOLDER [JORNADA_DOCUMENT]
// Without a document it uses the trimmed season document of the tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "app/info/InfoScene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/ui/ImageSizes.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Ui.h"

namespace {

using namespace mg;
using namespace mg::app;

struct Shot {
  std::string file;
  std::function<void(InfoScene&)> act;
  float scroll = 0;
};

bool take(const Shot& shot, const JornadaDocument& document, const std::filesystem::path& resources,
          const std::filesystem::path& out) {
  std::string error;
  platform::sdl::CanvasOptions options;
  options.resources = resources;
  auto canvas = platform::sdl::OffscreenCanvas::open(options, error);
  if (!canvas) {
    std::cerr << "canvas: " << error << "\n";
    return false;
  }
  platform::HeadlessPlatform headless(resources);
  ui::PngImageSizes sizes(resources, 2);
  ui::UiRuntime runtime(headless.loop, canvas->fontMetrics(), sizes, options.contentWidth, options.contentHeight);
  platform::Services services = headless.services();
  AppState state;
  BuildSettings settings;
  DataServerClient server(headless.http, headless.device, state);
  AppContext context{state, services, runtime.ui(), server, settings};
  state.jornada = document;
  headless.device.setNowSeconds(1'797'000'000);  // late December 2026

  auto& scenes = runtime.ui().scenes;
  scenes.registerScene("info", infoSceneFactory(context));
  ui::GotoOptions go;
  go.effect = ui::SceneEffect::None;
  go.time = 0;
  scenes.gotoScene("info", go);
  headless.loop.advance(100);
  auto* scene = dynamic_cast<InfoScene*>(scenes.scene("info"));
  if (!scene) return false;
  if (shot.act) shot.act(*scene);
  headless.loop.advance(400);
  if (shot.scroll != 0)
    if (auto* table = dynamic_cast<ui::TableView*>(runtime.stage().root().findByName("infoContent")))
      table->scrollToY(shot.scroll);
  canvas->render(runtime.stage().root());
  if (!canvas->save(out / shot.file, &error)) {
    std::cerr << shot.file << ": " << error << "\n";
    return false;
  }
  std::cout << (out / shot.file).string() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: mg_info_shots OUTPUT_FOLDER [JORNADA_DOCUMENT]\n";
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  std::ifstream in(argc >= 3 ? argv[2] : MG_INFO_SAMPLE);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  auto document = JornadaDocument::parse(text);
  if (!document) {
    std::cerr << "document: " << document.error << "\n";
    return 1;
  }
  auto tab = [](const char* id) { return [id](InfoScene& s) { s.pressTab(id); }; };
  auto view = [](StandingsView v) {
    return [v](InfoScene& s) {
      s.pressTab("Clasificación");
      s.loadInfo(v);
    };
  };
  const std::vector<Shot> shots = {
      {"info-open.png", {}},
      {"info-comentarios.png", tab("Comentarios")},
      {"info-pronostico.png", tab("Pronóstico")},
      {"info-horarios.png", tab("Horarios")},
      {"info-clasificacion.png", tab("Clasificación")},
      {"info-segunda.png", view(StandingsView::Segunda), 300},
      {"info-lprimera.png", view(StandingsView::LPrimera)},
      {"info-secuencias.png", view(StandingsView::Secuencias)},
      {"info-secuencias2.png", view(StandingsView::Secuencias2)},
      {"info-analisis.png", tab("Análisis")},
      {"info-historico.png", tab("Histórico")},
      {"info-anterior.png", tab("J.Anterior")},
      {"info-anterior-end.png", tab("J.Anterior"), 10000},
  };
  bool ok = true;
  for (const Shot& shot : shots) ok = take(shot, *document, MG_BUILT_RESOURCE_DIR, out) && ok;
  return ok ? 0 : 1;
}
