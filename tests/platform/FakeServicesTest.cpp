#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace mg::platform {
namespace {

TEST(FakeDeviceTest, ScriptedRandomNumbersComeFirstAndAreKeptInRange) {
  FakeDevice device;
  device.scriptRandom({3, 50, -4});
  EXPECT_EQ(device.random(1, 10), 3);
  EXPECT_EQ(device.random(1, 10), 10);
  EXPECT_EQ(device.random(0, 2), 0);
  ASSERT_EQ(device.randomCalls().size(), 3u);
  EXPECT_EQ(device.randomCalls()[1].hi, 10);
  for (int i = 0; i < 1000; ++i) {
    const int n = device.random(0, 2);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 2);
  }
}

TEST(FakeDeviceTest, ASeedReplaysTheSameDrawsAndCoversTheRange) {
  FakeDevice a, b;
  a.seedRandom(7);
  b.seedRandom(7);
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    const int n = a.random(1, 3);
    ASSERT_EQ(n, b.random(1, 3));
    ++seen[n - 1];
  }
  for (int count : seen) EXPECT_GT(count, 0);
}

TEST(FakeDeviceTest, BackKeyGoesToTheHandlerDownThenUp) {
  FakeDevice device;
  EXPECT_FALSE(device.pressBack());
  std::vector<std::string> keys;
  device.setKeyHandler([&](const KeyEvent& e) {
    keys.push_back(e.keyName + (e.phase == KeyEvent::Phase::Down ? "-down" : "-up"));
    return e.keyName == "back";
  });
  EXPECT_TRUE(device.pressBack());
  EXPECT_FALSE(device.pressKey("volumeUp", KeyEvent::Phase::Down));
  EXPECT_EQ(keys, (std::vector<std::string>{"back-down", "back-up", "volumeUp-down"}));
}

TEST(FakeDeviceTest, RecordsWhatTheAppAsked) {
  FakeDevice device;
  EXPECT_FALSE(device.fireExit());
  device.setExitHandler([&] { device.exitApp(); });
  EXPECT_TRUE(device.fireExit());
  EXPECT_TRUE(device.exitRequested());
  device.openUrl("whatsapp://send?text=hola");
  device.hideStatusBar();
  EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"whatsapp://send?text=hola"});
  EXPECT_TRUE(device.statusBarHidden());
  device.setNowSeconds(1000);
  device.advanceSeconds(5);
  EXPECT_EQ(device.nowSeconds(), 1005);
}

TEST(ScriptedAdsTest, EventsReachTheHandlerAndShowsUseUpLoadedAdverts) {
  ScriptedAds ads;
  EXPECT_FALSE(ads.fire(AdPhase::Initialised));
  std::vector<std::string> events;
  ads.init("app-id", [&](const AdEvent& e) { events.push_back(describe(e.phase)); });
  ads.load(AdKind::RewardedVideo, "unit-r", AdLoadOptions{false, true});
  ads.show(AdKind::RewardedVideo);
  EXPECT_EQ(ads.shownCount(AdKind::RewardedVideo), 0);
  EXPECT_TRUE(ads.fire(AdPhase::Loaded, AdKind::RewardedVideo));
  EXPECT_TRUE(ads.isLoaded(AdKind::RewardedVideo));
  ads.show(AdKind::RewardedVideo);
  EXPECT_FALSE(ads.isLoaded(AdKind::RewardedVideo));
  ads.fire(AdPhase::Rewarded, AdKind::RewardedVideo);
  ads.fire(AdPhase::Closed, AdKind::RewardedVideo);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "reward", "closed"}));
  EXPECT_EQ(ads.shownCount(AdKind::RewardedVideo), 1);
  EXPECT_EQ(ads.count("show", AdKind::RewardedVideo), 2);
  ASSERT_EQ(ads.calls().size(), 4u);
  EXPECT_EQ(ads.calls()[1].id, "unit-r");
  EXPECT_FALSE(ads.calls()[1].options.userConsents);
  EXPECT_EQ(ads.appId(), "app-id");
}

TEST(ScriptedAdsTest, BannerStaysLoadedAcrossShowAndHide) {
  ScriptedAds ads;
  ads.setLoaded(AdKind::Banner, true);
  ads.show(AdKind::Banner);
  EXPECT_TRUE(ads.bannerVisible());
  ads.hide();
  EXPECT_FALSE(ads.bannerVisible());
  EXPECT_TRUE(ads.isLoaded(AdKind::Banner));
}

struct ScriptedFileManagerTest : ::testing::Test {
  HeadlessPlatform p;
};

TEST_F(ScriptedFileManagerTest, CopyToDownloadsReallyCopiesAndReportsOnTheLoop) {
  ASSERT_TRUE(p.files.write(Folder::Documents, "Marcagoles7.txt", "columns"));
  std::vector<bool> results;
  p.fileManager.copyToDownloads("Marcagoles7.txt", [&](bool ok) { results.push_back(ok); });
  p.fileManager.copyToDownloads("missing.txt", [&](bool ok) { results.push_back(ok); });
  p.fileManager.setCopyFails(true);
  p.fileManager.copyToDownloads("Marcagoles7.txt", [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty());
  p.loop.runPending();
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(p.files.read(Folder::Downloads, "Marcagoles7.txt"), "columns");
  EXPECT_FALSE(p.files.exists(Folder::Downloads, "missing.txt"));
}

TEST_F(ScriptedFileManagerTest, PickWritesTheDocumentIntoTemporaryOrReportsTheScriptedFailure) {
  std::vector<PickResult> results;
  auto keep = [&](const PickResult& r) { results.push_back(r); };
  p.fileManager.pickDocument("text/plain", "", keep);
  p.fileManager.scriptPick("cols.txt", "1X2");
  p.fileManager.pickDocument("text/plain", "", keep);
  p.fileManager.scriptPickResult(PickResult{false, "", 2});
  p.fileManager.pickDocument("text/plain", "", keep);
  p.loop.runPending();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_EQ(results[0].errorCode, 1);
  EXPECT_TRUE(results[1].ok);
  EXPECT_EQ(results[1].fileName, "cols.txt");
  EXPECT_EQ(results[2].errorCode, 2);
  EXPECT_EQ(p.files.read(Folder::Temporary, "cols.txt"), "1X2");
  EXPECT_EQ(p.fileManager.pickRequests().size(), 3u);
}

TEST(HeadlessPlatformTest, EachPlatformHasItsOwnFoldersRemovedAfterwards) {
  std::filesystem::path root;
  {
    HeadlessPlatform a, b;
    EXPECT_NE(a.folders.root(), b.folders.root());
    ASSERT_TRUE(a.files.write(Folder::Documents, "bat.json", "{}"));
    EXPECT_FALSE(b.files.exists(Folder::Documents, "bat.json"));
    Services s = a.services();
    EXPECT_EQ(&s.loop, &a.loop);
    root = a.folders.root();
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace mg::platform
