// One frame of a busy screen: 300 display objects (rectangles plain, rounded
// and with gradients, images of the coupon, and text labels) drawn and read
// out of the renderer, as the desktop front end does 30 times a second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ui/BenchCanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TreeRenderer.h"
#include "platform/ui/Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace {

using namespace mg;
using namespace mg::ui;

// Which objects the screen holds: the mix, or one kind alone to see what costs.
enum Mix { kMixed, kRectsOnly, kImagesOnly, kTextsOnly, kBackgroundOnly };

void buildScreen(Group& root, const FontMetrics& fonts, int objects, Mix mix) {
  auto& bg = root.add<Image>("menu.png", 320, 570);
  bg.anchorX = bg.anchorY = 0;
  if (mix == kBackgroundOnly) return;
  const char* cells[] = {"1.png", "xm.png", "2.png", "1maf.png", "xff.png", "2nl.png"};
  for (int i = 1; i < objects; ++i) {
    float x = static_cast<float>((i * 37) % 300) + 10, y = static_cast<float>((i * 53) % 540) + 15;
    int kind = mix == kMixed ? i % 3 : mix == kRectsOnly ? 0 : mix == kImagesOnly ? 1 : 2;
    switch (kind) {
      case 0: {
        auto& r = root.add<Rect>(40, 24, Color::rgb(0.2f, 0.4f, 0.8f, 0.9f));
        r.x = x, r.y = y;
        if (i % 2) r.cornerRadius = 6;
        if (i % 4 == 0) r.gradient = Gradient{Color::rgb(1, 1, 1), Color::rgb(0.8f, 0.85f, 0.9f)};
        break;
      }
      case 1: {
        auto& img = root.add<Image>(cells[i % 6], 36, 36);
        img.x = x, img.y = y;
        break;
      }
      default: {
        auto& t = root.add<Text>(fonts, "Equipo " + std::to_string(i % 20),
                                 TextStyle{{"default", 12, i % 2 == 0}, Color::black()});
        t.x = x, t.y = y;
        break;
      }
    }
  }
}

void BM_DrawScreenOf300Objects(benchmark::State& state) {
  std::string error;
  auto canvas = bench::openBenchCanvas(error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  Group root;
  buildScreen(root, canvas->fontMetrics(), 300, static_cast<Mix>(state.range(0)));
  canvas->render(root);  // loads the textures once, as the first frame does
  for (auto _ : state) {
    canvas->render(root);
    canvas->window().present();
  }
  state.counters["primitives"] = static_cast<double>(canvas->renderer().stats().primitivesDrawn);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawScreenOf300Objects)
    ->ArgName("mix")
    ->Arg(kMixed)
    ->Arg(kRectsOnly)
    ->Arg(kImagesOnly)
    ->Arg(kTextsOnly)
    ->Arg(kBackgroundOnly)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

}  // namespace
