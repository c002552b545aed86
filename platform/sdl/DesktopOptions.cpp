#include "platform/sdl/DesktopOptions.h"

#include <cmath>
#include <cstdlib>

#include "common/Text.h"

namespace mg::platform::sdl {

namespace {

std::filesystem::path envPath(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path home() {
  auto h = envPath("HOME");
  return h.empty() ? std::filesystem::path(".") : h;
}

bool parseInt(const std::string& s, int& out, int lo, int hi) {
  const auto value = wholeNumberIn(s, lo, hi);
  if (!value) return false;
  out = static_cast<int>(*value);
  return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  return parseInt(s.substr(0, x), w, 1, 20000) && parseInt(s.substr(x + 1), h, 1, 20000);
}

}  // namespace

int DesktopOptions::windowWidth() const {
  float scale = windowScale > 0 ? windowScale : std::min(1.0f, 900.0f / static_cast<float>(screenHeight));
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
}

int DesktopOptions::windowHeight() const {
  float scale = windowScale > 0 ? windowScale : std::min(1.0f, 900.0f / static_cast<float>(screenHeight));
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
}

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args,
                                  const std::filesystem::path& defaultResources) {
  DesktopOptions o;
  auto fail = [](std::string text) { return ParsedOptions{std::nullopt, std::move(text)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--simulator") {
      o.simulator = true;
    } else if (a == "--model" || a == "--platform" || a == "--screen" || a == "--window-scale" ||
               a == "--documents" || a == "--resources" || a == "--temporary" || a == "--downloads" ||
               a == "--fonts" || a == "--screenshot" || a == "--screenshot-after" ||
               a == "--frames-per-second") {
      if (!value(v)) return fail(a + " needs a value");
      if (a == "--model") o.model = v;
      else if (a == "--platform") o.platformName = v;
      else if (a == "--screen") {
        if (!parseSize(v, o.screenWidth, o.screenHeight)) return fail("--screen wants WIDTHxHEIGHT, got " + v);
      } else if (a == "--window-scale") {
        char* end = nullptr;
        float f = std::strtof(v.c_str(), &end);
        if (end == v.c_str() || *end || !(f > 0.05f && f <= 8)) return fail("--window-scale wants 0.05 to 8, got " + v);
        o.windowScale = f;
      } else if (a == "--documents") o.documents = v;
      else if (a == "--resources") o.resources = v;
      else if (a == "--temporary") o.temporary = v;
      else if (a == "--downloads") o.downloads = v;
      else if (a == "--fonts") o.fonts = v;
      else if (a == "--screenshot") o.screenshot = std::filesystem::path(v);
      else if (a == "--screenshot-after") {
        if (!parseInt(v, o.screenshotAfterMs, 0, 3600000)) return fail("--screenshot-after wants milliseconds, got " + v);
      } else if (a == "--frames-per-second") {
        if (!parseInt(v, o.framesPerSecond, 1, 240)) return fail("--frames-per-second wants 1 to 240, got " + v);
      }
    } else {
      o.rest.push_back(a);
    }
  }
  if (o.documents.empty()) {
    auto data = envPath("XDG_DATA_HOME");
    o.documents = (data.empty() ? home() / ".local" / "share" : data) / "marcagoles";
  }
  if (o.temporary.empty()) {
    std::error_code ec;
    auto tmp = std::filesystem::temp_directory_path(ec);
    o.temporary = (ec ? std::filesystem::path("/tmp") : tmp) / "marcagoles";
  }
  if (o.downloads.empty()) {
    auto d = envPath("XDG_DOWNLOAD_DIR");
    o.downloads = d.empty() ? home() / "Downloads" : d;
  }
  if (o.resources.empty()) o.resources = defaultResources;
  if (o.fonts.empty()) o.fonts = "/usr/share/fonts/truetype/dejavu";
  return ParsedOptions{std::move(o), {}};
}

std::string desktopOptionsHelp() {
  return "  --model NAME            the device model the app is told (Desktop)\n"
         "  --platform NAME         the platform name (Android; Linux turns off the Android-only paths)\n"
         "  --screen WxH            the screen size in pixels (720x1280)\n"
         "  --simulator             report the development simulator\n"
         "  --window-scale F        window pixels per screen pixel, 0.05 to 8 (fits a 900-pixel-high desktop)\n"
         "  --documents DIR         the app's private documents folder ($XDG_DATA_HOME/marcagoles)\n"
         "  --resources DIR         the app's images and bet-type table (the build's resources)\n"
         "  --temporary DIR         the app's temporary folder (/tmp/marcagoles)\n"
         "  --downloads DIR         the public Downloads folder ($XDG_DOWNLOAD_DIR or ~/Downloads)\n"
         "  --fonts DIR             the folder of the DejaVu faces\n"
         "  --screenshot FILE       save the window as PNG and exit ...\n"
         "  --screenshot-after MS   ... this long after the start (1000)\n"
         "  --frames-per-second N   1 to 240 (30)\n"
         "  --help, -h              print these options and exit\n";
}

ParsedOptions parseDesktopOptions(int argc, char** argv, const std::filesystem::path& defaultResources) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseDesktopOptions(args, defaultResources);
}

}  // namespace mg::platform::sdl
