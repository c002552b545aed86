// The desktop program: the app in a phone-shaped window. The front end's
// flags (folders, device, screenshot) come first; what it leaves are the
// app's own (AppFlags.h).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main/AppFlags.h"
#include "app/screens/menu/MenuScene.h"
#include "app/shell/App.h"
#include "platform/Files.h"
#include "platform/loop/RealLoop.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/TcpProbe.h"
#include "platform/sdl/DesktopAds.h"
#include "platform/sdl/DesktopFileManager.h"
#include "platform/sdl/DesktopFrontEnd.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/ui/ImageSizes.h"
#include "platform/ui/Ui.h"

namespace {

using namespace mg;

// The desktop stands in for the phone: unless told otherwise it reports the
// platform "Android", so adverts and the back key (Escape) work as there.
std::vector<std::string> withPhoneDefaults(int argc, char** argv) {
  std::vector<std::string> args{"--platform", "Android"};
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

// Screens refer to the advert service when they are destroyed, and the
// advert stand-in removes its nodes from the stage when it goes, so the
// screens are discarded first, while both are still there.
void discardScreens(ui::Ui& ui) {
  ui.scenes.registerScene("exit", [] { return std::make_unique<ui::Scene>(); });
  ui::GotoOptions now;
  now.effect = ui::SceneEffect::None;
  now.time = 0;
  ui.scenes.gotoScene("exit", now);
  ui.scenes.removeHidden();
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = platform::sdl::parseDesktopOptions(withPhoneDefaults(argc, argv), MG_RESOURCE_DIR);
  if (!parsed.options) {
    std::fprintf(stderr, "marcagoles: %s\n", parsed.error.c_str());
    return 2;
  }
  const auto& options = *parsed.options;
  if (options.help) {
    std::printf("usage: marcagoles [OPTION]...\n"
                "The quiniela app in a phone-shaped window (scripts/run starts it against a local data server).\n\n"
                "Device and folders:\n%s\nThe app:\n%s",
                platform::sdl::desktopOptionsHelp().c_str(), app::appFlagsHelp().c_str());
    return 0;
  }
  auto appFlags = app::parseAppFlags(options.rest);
  if (!appFlags.flags) {
    std::fprintf(stderr, "marcagoles: %s\n", appFlags.error.c_str());
    return 2;
  }

  platform::RealLoop loop;
  platform::Files files(options.folderPaths());
  if (!files.createFolders()) {
    std::fprintf(stderr, "marcagoles: cannot create the app's folders\n");
    return 1;
  }
  std::string error;
  auto frontEnd = platform::sdl::DesktopFrontEnd::open(options, loop, error);
  if (!frontEnd) {
    std::fprintf(stderr, "marcagoles: %s\n", error.c_str());
    return 1;
  }

  ui::PngImageSizes imageSizes(options.resources);
  auto runtime = std::make_unique<ui::UiRuntime>(loop, frontEnd->fontMetrics(), imageSizes);
  auto ads = std::make_unique<platform::sdl::DesktopAds>(runtime->ui());
  auto fileManager = std::make_unique<platform::sdl::DesktopFileManager>(runtime->ui(), files);
  platform::CurlHttp http(loop, files);
  platform::TcpProbe probe;
  platform::Services services{loop, files, http, probe, frontEnd->device(), *ads, *fileManager};

  auto app = std::make_unique<app::App>(services, runtime->ui(), appFlags.flags->settings);
  frontEnd->setScaleMode(app->contentArea().scaling == app::ContentScaling::Uniform
                             ? platform::sdl::ScaleMode::Uniform
                             : platform::sdl::ScaleMode::Stretch);
  app->start();

  if (appFlags.flags->openPickerAfterMs) {
    auto& scenes = runtime->ui().scenes;
    loop.after(*appFlags.flags->openPickerAfterMs, [&scenes] {
      if (auto* menu = dynamic_cast<app::MenuScene*>(scenes.currentScene())) menu->openPicker();
    });
  }

  const int code = frontEnd->run(runtime->stage());

  discardScreens(runtime->ui());
  app.reset();
  fileManager.reset();
  ads.reset();
  runtime.reset();
  return code;
}
