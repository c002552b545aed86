#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/Files.h"
#include "platform/sdl/DesktopFileManager.h"
#include "platform/ui/Find.h"
#include "tests/sdl/StandInFixture.h"

namespace mg::sdltest {
namespace {

namespace fs = std::filesystem;
using platform::Folder;
using platform::PickResult;

class DesktopFileManagerTest : public StandInTest {
 protected:
  DesktopFileManagerTest()
      : root(fs::temp_directory_path() / ("mg_fm_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        files(make()),
        manager(ui(), files) {}
  ~DesktopFileManagerTest() override { fs::remove_all(root); }

  platform::Files make() {
    fs::remove_all(root);
    for (auto d : {"doc", "res", "tmp", "dl"}) fs::create_directories(root / d);
    return platform::Files({root / "doc", root / "res", root / "tmp", root / "dl"});
  }
  void put(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

  fs::path root;
  platform::Files files;
  platform::sdl::DesktopFileManager manager;
};

TEST_F(DesktopFileManagerTest, ListsTextFilesOfDownloadsThenTemporary) {
  put(root / "dl" / "b.txt", "b");
  put(root / "dl" / "A.TXT", "a");
  put(root / "dl" / "photo.png", "x");
  put(root / "tmp" / "c.txt", "c");
  fs::create_directories(root / "dl" / "folder.txt");
  auto listed = manager.choosableFiles();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].name, "A.TXT");
  EXPECT_EQ(listed[1].name, "b.txt");
  EXPECT_EQ(listed[0].folder, Folder::Downloads);
  EXPECT_EQ(listed[2].name, "c.txt");
  EXPECT_EQ(listed[2].folder, Folder::Temporary);
}

TEST_F(DesktopFileManagerTest, PickCopiesIntoTemporaryAndReportsTheName) {
  put(root / "dl" / "Marcagoles27.txt", "1X2\n");
  std::optional<PickResult> result;
  manager.pickDocument("text/plain", "Seleccione archivo a escrutar", [&](const PickResult& r) { result = r; });
  ASSERT_TRUE(manager.chooserShown());
  EXPECT_NE(ui::findVisibleText(stage(), "Seleccione archivo a escrutar"), nullptr);
  ASSERT_TRUE(tapNamed("Marcagoles27.txt"));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(result->fileName, "Marcagoles27.txt");
  EXPECT_EQ(files.read(Folder::Temporary, "Marcagoles27.txt"), "1X2\n");
  EXPECT_FALSE(manager.chooserShown());
}

TEST_F(DesktopFileManagerTest, CancelReportsCodeOneAndAVanishedFileCodeTwo) {
  std::optional<PickResult> result;
  manager.pickDocument("text/plain", "Seleccione archivo a escrutar", [&](const PickResult& r) { result = r; });
  ASSERT_TRUE(tapNamed("file chooser cancel"));
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->errorCode, 1);

  put(root / "dl" / "gone.txt", "x");
  result.reset();
  manager.pickDocument("text/plain", "Seleccione archivo a escrutar", [&](const PickResult& r) { result = r; });
  fs::remove(root / "dl" / "gone.txt");
  ASSERT_TRUE(manager.choose("gone.txt"));
  loop.advance(0);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->errorCode, 2);
}

TEST_F(DesktopFileManagerTest, ResultArrivesOnTheLoopNotInsideTheTap) {
  put(root / "tmp" / "here.txt", "x");
  int calls = 0;
  manager.pickDocument("text/plain", "Seleccione archivo a escrutar", [&](const PickResult& r) {
    ++calls;
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.fileName, "here.txt");
  });
  ASSERT_TRUE(manager.choose("here.txt"));
  EXPECT_EQ(calls, 0);
  loop.advance(0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(manager.choose("here.txt")) << "the chooser is gone";
}

TEST_F(DesktopFileManagerTest, CopyToDownloadsCopiesADocumentAndRefusesBadNames) {
  put(root / "doc" / "Marcagoles27.txt", "cols");
  std::vector<bool> results;
  manager.copyToDownloads("Marcagoles27.txt", [&](bool ok) { results.push_back(ok); });
  manager.copyToDownloads("missing.txt", [&](bool ok) { results.push_back(ok); });
  manager.copyToDownloads("../escape.txt", [&](bool ok) { results.push_back(ok); });
  loop.advance(0);
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  std::ifstream in(root / "dl" / "Marcagoles27.txt");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "cols");
}

TEST_F(DesktopFileManagerTest, ASecondCopyOfTheSameNameKeepsTheFirst) {
  put(root / "doc" / "Marcagoles16.txt", "first");
  std::vector<bool> results;
  manager.copyToDownloads("Marcagoles16.txt", [&](bool ok) { results.push_back(ok); });
  put(root / "doc" / "Marcagoles16.txt", "second");
  manager.copyToDownloads("Marcagoles16.txt", [&](bool ok) { results.push_back(ok); });
  loop.advance(0);
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  auto read = [&](const char* name) {
    std::ifstream in(root / "dl" / name);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  EXPECT_EQ(read("Marcagoles16.txt"), "first");
  EXPECT_EQ(read("Marcagoles16 (2).txt"), "second");
}


TEST(FileDetails, SizesAsDesktopFileManagersWriteThem) {
  const std::pair<std::uintmax_t, const char*> cases[] = {
      {0, "0 bytes"},          {1, "1 byte"},           {999, "999 bytes"},       {1000, "1,0 kB"},
      {1550, "1,6 kB"},        {15900, "15,9 kB"},      {999949, "999,9 kB"},     {999999, "1,0 MB"},
      {81310473, "81,3 MB"},   {2100000000, "2,1 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(platform::sdl::fileSizeText(bytes), text) << bytes;
}

// Beside each name the chooser shows the file's size and the date of its
// last change, and the row still picks the file.
TEST_F(DesktopFileManagerTest, EachFileShowsItsSizeAndDateUnderItsName) {
  setenv("TZ", "UTC", 1);
  tzset();
  put(root / "dl" / "Marcagoles27.txt", std::string(1550, 'x'));
  const std::chrono::sys_seconds when =
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 31} + std::chrono::hours{19} + std::chrono::minutes{40};
  fs::last_write_time(root / "dl" / "Marcagoles27.txt", std::chrono::file_clock::from_sys(when));
  std::optional<PickResult> result;
  manager.pickDocument("text/plain", "Seleccione archivo a escrutar", [&](const PickResult& r) { result = r; });
  ui::Node* name = ui::findVisibleText(stage(), "Marcagoles27.txt");
  ui::Node* details = ui::findVisibleText(stage(), "1,6 kB \u00b7 31/12/2026 19:40");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(details, nullptr);
  EXPECT_GT(details->worldBounds().top, name->worldBounds().top) << "under the name";
  ASSERT_TRUE(tapNamed("Marcagoles27.txt"));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->fileName, "Marcagoles27.txt");
}

}  // namespace
}  // namespace mg::sdltest
