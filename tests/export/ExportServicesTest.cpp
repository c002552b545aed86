// The column export on nothing but the services it is given: no editor is
// created, the message line is a plain text and the kept downloads a list.
#include "tests/export/ExportFixture.h"

namespace mg::app::testing {
namespace {

using platform::ScriptedOutcome;

class ExportServicesTest : public ExportTest {
 protected:
  ExportServicesTest() {
    openJornada("SM-0,75€");
    fillCoupon();
    driver.device().setSimulator(true);
    exporter = columnExportFactory()(ExportServices{
        state, context.serverClient, context.ui.alerts, context.services.ads, context.services.fileManager,
        context.services.files, context.services.device, context.ui.loop, [this] { return line; },
        [this](std::string text) { line = std::move(text); },
        [this](RequestHandle download) { kept.push_back(download); }});
  }

  // The export pressed and "Si" answered; its download held.
  platform::DownloadId confirmHeld() {
    driver.http().scriptFile(kColumnFile, ScriptedOutcome::held());
    exporter->pressed();
    EXPECT_EQ(driver.alertText(), std::string(kExportQuestion));
    EXPECT_TRUE(driver.pressAlertButton("Si"));
    driver.settle();
    const auto requests = requestsFor(kColumnFile);
    return requests.empty() ? 0 : requests.back().id;
  }

  std::string line = "the editor's line";
  std::vector<RequestHandle> kept;
  std::shared_ptr<CouponExport> exporter;
};

TEST_F(ExportServicesTest, WorksThroughTheLineTheDownloadsAndTheFoldersItIsGiven) {
  const auto id = confirmHeld();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id(), id);

  driver.http().setBytesReceived(id, 2'500'000);
  driver.advance(1300);
  EXPECT_EQ(line, "Descargando 2,5 MB");
  ASSERT_TRUE(driver.http().complete(id, ScriptedOutcome::answer("11111111111111" "01")));
  driver.settle();
  EXPECT_EQ(line, "the editor's line");

  exporter->check();
  driver.settle();
  EXPECT_EQ(driver.fileManager().copies().size(), 1u);
  EXPECT_TRUE(inDownloads(kColumnFile));
  EXPECT_EQ(driver.alertText(), std::string(kSavedToDownloadsText) + "\nArchivo: Marcagoles23.txt");
}

// Gone with its editor, the export leaves the line alone and ignores the
// end of its download.
TEST_F(ExportServicesTest, OnceGoneItTouchesNothingMore) {
  const auto id = confirmHeld();
  ASSERT_NE(id, 0u);
  driver.http().setBytesReceived(id, 1'000'000);
  driver.advance(1300);
  ASSERT_EQ(line, "Descargando 1,0 MB");
  exporter.reset();
  line = "written since";
  driver.advance(1000);
  EXPECT_EQ(line, "written since");
  ASSERT_TRUE(driver.http().complete(id, ScriptedOutcome::failure()));
  driver.settle();
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(line, "written since");
}

}  // namespace
}  // namespace mg::app::testing
