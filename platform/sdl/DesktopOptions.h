#pragma once
// Command-line flags of the desktop front end. Flags it does not know are
// kept in `rest`, in order, for the app's own settings (endpoint and so on).
//
//   --model NAME            device model reported to the app ("Desktop")
//   --platform NAME         platform name ("Linux"; "Android" turns on the Android-only paths)
//   --screen WxH            screen size in pixels (720x1280)
//   --simulator             report the development simulator
//   --window-scale F        window pixels per screen pixel (default: fit an 900-pixel-high desktop)
//   --documents DIR  --resources DIR  --temporary DIR  --downloads DIR
//   --fonts DIR             folder of the DejaVu faces
//   --screenshot FILE       save the window as PNG and exit ...
//   --screenshot-after MS   ... this long after the start (1000)
//   --frames-per-second N   (30; the most it draws while something moves, none while idle)
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace mg::platform::sdl {

struct DesktopOptions {
  std::string model = "Desktop";
  std::string platformName = "Linux";
  int screenWidth = 720, screenHeight = 1280;
  bool simulator = false;
  float windowScale = 0;  // 0: chosen to fit
  std::filesystem::path documents, resources, temporary, downloads, fonts;
  std::optional<std::filesystem::path> screenshot;
  int screenshotAfterMs = 1000;
  int framesPerSecond = 30;
  std::vector<std::string> rest;
  bool help = false;  // --help or -h: print the options and start nothing

  // The window's size in pixels: the screen's shape at the window scale.
  int windowWidth() const;
  int windowHeight() const;

  FolderPaths folderPaths() const { return {documents, resources, temporary, downloads}; }
};

struct ParsedOptions {
  std::optional<DesktopOptions> options;
  std::string error;  // when options is empty
};

// Folders left unset get their defaults: documents under the XDG data folder,
// temporary under the system's temporary folder, downloads from
// XDG_DOWNLOAD_DIR or ~/Downloads, resources from defaultResources.
ParsedOptions parseDesktopOptions(const std::vector<std::string>& args,
                                  const std::filesystem::path& defaultResources);
ParsedOptions parseDesktopOptions(int argc, char** argv, const std::filesystem::path& defaultResources);

// The flags above, one a line, for --help.
std::string desktopOptionsHelp();

}  // namespace mg::platform::sdl
