#include <gtest/gtest.h>

#include "platform/sdl/DesktopOptions.h"

namespace mg::platform::sdl {
namespace {

TEST(DesktopOptionsTest, ReadsTheDeviceFoldersAndScreenshotFlags) {
  auto parsed = parseDesktopOptions(
      {"--model", "iPhone", "--platform", "iPhone OS", "--screen", "640x1136", "--simulator", "--documents", "/d",
       "--resources", "/r", "--temporary", "/t", "--downloads", "/dl", "--screenshot", "/s.png",
       "--screenshot-after", "2500", "--endpoint", "http://127.0.0.1:8080/"},
      "/built");
  ASSERT_TRUE(parsed.options) << parsed.error;
  const DesktopOptions& o = *parsed.options;
  EXPECT_EQ(o.model, "iPhone");
  EXPECT_EQ(o.platformName, "iPhone OS");
  EXPECT_EQ(o.screenWidth, 640);
  EXPECT_EQ(o.screenHeight, 1136);
  EXPECT_TRUE(o.simulator);
  EXPECT_EQ(o.documents, "/d");
  EXPECT_EQ(o.resources, "/r");
  EXPECT_EQ(o.temporary, "/t");
  EXPECT_EQ(o.downloads, "/dl");
  ASSERT_TRUE(o.screenshot);
  EXPECT_EQ(*o.screenshot, "/s.png");
  EXPECT_EQ(o.screenshotAfterMs, 2500);
  // Flags of the app itself are passed through in order.
  EXPECT_EQ(o.rest, (std::vector<std::string>{"--endpoint", "http://127.0.0.1:8080/"}));
}

TEST(DesktopOptionsTest, UnsetFoldersGetDefaults) {
  auto parsed = parseDesktopOptions(std::vector<std::string>{}, "/built/resources");
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->resources, "/built/resources");
  EXPECT_FALSE(parsed.options->documents.empty());
  EXPECT_FALSE(parsed.options->temporary.empty());
  EXPECT_FALSE(parsed.options->downloads.empty());
  EXPECT_FALSE(parsed.options->screenshot);
  EXPECT_EQ(parsed.options->framesPerSecond, 30);
}

TEST(DesktopOptionsTest, RefusesBadValuesWithAMessage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--screen", "720"},          {"--screen", "0x100"},         {"--screen", "axb"},
      {"--screenshot-after", "-5"}, {"--screenshot-after", "1s"},  {"--window-scale", "0"},
      {"--frames-per-second", "0"}, {"--model"},
  };
  for (const auto& args : bad) {
    auto parsed = parseDesktopOptions(args, "/r");
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_NE(parsed.error.find(args[0]), std::string::npos) << parsed.error;
  }
}

// --help is a flag of its own: it takes no value, wherever it stands, and
// the help names every flag the reader takes.
TEST(DesktopOptionsTest, HelpIsAFlagWithoutAValueAndItsTextNamesEveryFlag) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--model", "X", "--help"}}) {
    auto parsed = parseDesktopOptions(args, "/r");
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->help) << args.back();
    EXPECT_TRUE(parsed.options->rest.empty());
  }
  EXPECT_FALSE(parseDesktopOptions(std::vector<std::string>{"--simulator"}, "/r").options->help);
  const std::string help = desktopOptionsHelp();
  for (const char* flag : {"--model", "--platform", "--screen", "--simulator", "--window-scale", "--documents",
                           "--resources", "--temporary", "--downloads", "--fonts", "--screenshot ",
                           "--screenshot-after", "--frames-per-second", "--help"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

TEST(DesktopOptionsTest, WindowKeepsTheScreenShapeAndFitsTheDesktop) {
  DesktopOptions o;
  o.screenWidth = 1080;
  o.screenHeight = 2160;
  EXPECT_EQ(o.windowHeight(), 900);
  EXPECT_EQ(o.windowWidth(), 450);
  o.windowScale = 0.5f;
  EXPECT_EQ(o.windowWidth(), 540);
  EXPECT_EQ(o.windowHeight(), 1080);
  o.windowScale = 0;
  o.screenWidth = 320;
  o.screenHeight = 480;  // small screens are not blown up
  EXPECT_EQ(o.windowWidth(), 320);
  EXPECT_EQ(o.windowHeight(), 480);
}

}  // namespace
}  // namespace mg::platform::sdl

namespace mg::platform::sdl {
namespace {

TEST(DesktopOptionsTest, EachFolderFlagReachesItsOwnFolder) {
  auto parsed = parseDesktopOptions(
      {"--documents", "/d", "--resources", "/r", "--temporary", "/t", "--downloads", "/dl"}, "/built");
  ASSERT_TRUE(parsed.options) << parsed.error;
  const FolderPaths folders = parsed.options->folderPaths();
  EXPECT_EQ(folders.documents, "/d");
  EXPECT_EQ(folders.resources, "/r");
  EXPECT_EQ(folders.temporary, "/t");
  EXPECT_EQ(folders.downloads, "/dl");
}

}  // namespace
}  // namespace mg::platform::sdl
