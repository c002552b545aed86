// A save on a full file system: a small tmpfs mounted over the documents
// folder (the test needs to be allowed to mount; it is skipped otherwise).
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/shell/RecordWriteAlert.h"
#include "tests/safety/SafetyFixture.h"

namespace mg::test {
namespace {

class FullDisk : public SafetyFixture {
 protected:
  void SetUp() override {
    documents_ = driver.folders().documents;
    if (::mount("tmpfs", documents_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=128k,mode=0755") != 0)
      GTEST_SKIP() << "cannot mount a small tmpfs over " << documents_ << " (" << std::strerror(errno)
                   << "); the full-disk test needs to run as root where mounting is allowed";
    mounted_ = true;
  }
  void TearDown() override {
    app.reset();
    if (mounted_) ::umount2(documents_.c_str(), MNT_DETACH);
  }

  // Takes every free block of the file system.
  void fillTheDisk() {
    std::ofstream filler(documents_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (int i = 0; i < 1000 && filler.write(block.data(), block.size()).flush(); ++i) {
    }
    ASSERT_FALSE(filler.good()) << "the file system did not fill up";
  }
  std::vector<std::string> documentNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(documents_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path documents_;
  bool mounted_ = false;
};

TEST_F(FullDisk, AFailedSaveShowsTheAlertAndLeavesTheLastGoodFileAsItWas) {
  writeRecordWithSaves({"Mia"});
  startPastSplash();
  ASSERT_EQ(driver.currentScene(), "menu");
  saveThroughTheDialog("Primera");
  ASSERT_FALSE(driver.alertOpen()) << driver.alertText();
  const std::string lastGood = batJson();

  fillTheDisk();
  saveThroughTheDialog("Nueva");
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), app::kRecordWriteFailedText);
  EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
  EXPECT_EQ(batJson(), lastGood);
  // Nor is the room taken by a temporary file left behind.
  EXPECT_EQ(documentNames(), (std::vector<std::string>{"bat.json", "filler"}));
  EXPECT_EQ(savedNames(), (std::vector<std::string>{"Nueva", "Primera", "Mia"}));
  ASSERT_TRUE(driver.pressAlertButton("Ok"));

  // Once there is room again, the next write stores what the failed one held.
  std::filesystem::remove(documents_ / "filler");
  saveThroughTheDialog("Otra");
  EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
  restart();
  EXPECT_EQ(savedNames(), (std::vector<std::string>{"Otra", "Nueva", "Primera", "Mia"}));
}

}  // namespace
}  // namespace mg::test
