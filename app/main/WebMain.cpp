// The browser program: the app in a page served by the data server. The page
// loads the documents folder from IndexedDB first; then the same objects as
// the desktop program are built, with the browser's services, and handed to
// the browser's frame callback. They live as long as the page.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main/AppFlags.h"
#include "app/shell/App.h"
#include "platform/Files.h"
#include "platform/loop/RealLoop.h"
#include "platform/sdl/DesktopAds.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/ui/ImageSizes.h"
#include "platform/ui/Ui.h"
#include "platform/web/WebFileManager.h"
#include "platform/web/WebFrontEnd.h"
#include "platform/web/WebHttp.h"
#include "platform/web/WebServices.h"

namespace {

using namespace mg;

constexpr const char* kDocuments = "/documents";

// clang-format off
EM_JS(void, mg_web_mount_documents, (const char* folder), {
  var dir = UTF8ToString(folder);
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  FS.syncfs(true, function(err) {
    if (err) console.error("marcagoles: documents not loaded: " + err);
    _mg_web_begin();
  });
});
EM_JS(double, mg_web_css_width, (), { return window.innerWidth; });
EM_JS(double, mg_web_css_height, (), { return window.innerHeight; });
EM_JS(double, mg_web_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(char*, mg_web_origin, (), {
  var s = location.origin;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

struct WebProgram {
  platform::RealLoop loop;
  std::unique_ptr<platform::Files> files;
  std::unique_ptr<platform::web::WebFrontEnd> frontEnd;
  std::unique_ptr<ui::PngImageSizes> imageSizes;
  std::unique_ptr<ui::UiRuntime> runtime;
  std::unique_ptr<platform::sdl::DesktopAds> ads;
  std::unique_ptr<platform::web::WebFileManager> fileManager;
  std::unique_ptr<platform::web::WebHttp> http;
  std::unique_ptr<platform::web::WebProbe> probe;
  std::unique_ptr<platform::web::DocumentSync> sync;
  std::unique_ptr<platform::Services> services;  // the app keeps a reference
  std::unique_ptr<app::App> app;
};

WebProgram* program = nullptr;

std::vector<std::string> pageArgs() {
  // The screen as the phone has it (device pixels); the window is the page.
  const double ratio = mg_web_pixel_ratio();
  const int w = static_cast<int>(std::lround(mg_web_css_width() * ratio));
  const int h = static_cast<int>(std::lround(mg_web_css_height() * ratio));
  char* origin = mg_web_origin();
  const std::string endpoint = std::string(origin) + "/default.aspx";
  std::free(origin);
  return {"--platform", "Android", "--model", "Web",
          "--screen", std::to_string(w) + "x" + std::to_string(h),
          "--window-scale", std::to_string(1.0 / ratio),
          "--documents", kDocuments, "--resources", "/resources", "--temporary", "/tmp/marcagoles",
          "--downloads", "/tmp/downloads", "--fonts", "/fonts",
          "--endpoint", endpoint};
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mg_web_begin() {
  auto parsed = platform::sdl::parseDesktopOptions(pageArgs(), "/resources");
  if (!parsed.options) {
    std::fprintf(stderr, "marcagoles: %s\n", parsed.error.c_str());
    return;
  }
  const auto& options = *parsed.options;
  auto appFlags = app::parseAppFlags(options.rest);
  if (!appFlags.flags) {
    std::fprintf(stderr, "marcagoles: %s\n", appFlags.error.c_str());
    return;
  }
  auto* p = new WebProgram();
  p->files = std::make_unique<platform::Files>(options.folderPaths());
  if (!p->files->createFolders()) {
    std::fprintf(stderr, "marcagoles: cannot create the app's folders\n");
    return;
  }
  std::string error;
  p->frontEnd = platform::web::WebFrontEnd::open(options, p->loop, error);
  if (!p->frontEnd) {
    std::fprintf(stderr, "marcagoles: %s\n", error.c_str());
    return;
  }
  p->imageSizes = std::make_unique<ui::PngImageSizes>(options.resources);
  p->runtime = std::make_unique<ui::UiRuntime>(p->loop, p->frontEnd->fontMetrics(), *p->imageSizes);
  p->ads = std::make_unique<platform::sdl::DesktopAds>(p->runtime->ui());
  p->fileManager = std::make_unique<platform::web::WebFileManager>(p->loop, *p->files);
  p->http = std::make_unique<platform::web::WebHttp>(p->loop, *p->files);
  p->probe = std::make_unique<platform::web::WebProbe>();
  p->sync = std::make_unique<platform::web::DocumentSync>(p->loop);
  p->frontEnd->setHiddenHandler([sync = p->sync.get()] { sync->syncNow(); });
  p->services.reset(new platform::Services{p->loop, *p->files, *p->http, *p->probe, p->frontEnd->device(),
                                           *p->ads, *p->fileManager, p->sync.get()});
  // One thread: the scrutinizer scores in slices between frames.
  appFlags.flags->settings.scrutinySliceMs = 25;
  p->app = std::make_unique<app::App>(*p->services, p->runtime->ui(), appFlags.flags->settings);
  p->frontEnd->setScaleMode(p->app->contentArea().scaling == app::ContentScaling::Uniform
                                ? platform::sdl::ScaleMode::Uniform
                                : platform::sdl::ScaleMode::Stretch);
  p->app->start();
  program = p;
  p->frontEnd->start(p->runtime->stage());
}

int main() {
  mg_web_mount_documents(kDocuments);
  return 0;  // the runtime stays: the page's callbacks go on
}
