// The message line of the coupon while a long export arrives: how much has
// come in, from a second after the start, and the line's own text back when
// the download ends, whether it succeeded or failed.
#include "tests/export/ExportFixture.h"

#include "platform/ui/Text.h"

namespace mg::app::testing {
namespace {

using platform::AdKind;
using platform::ScriptedOutcome;

TEST(DownloadProgressText, MegabytesWithOneDecimalAndAComma) {
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "Descargando 0,0 MB"},          {49'999, "Descargando 0,0 MB"},
      {50'000, "Descargando 0,1 MB"},     {12'300'000, "Descargando 12,3 MB"},
      {81'310'472, "Descargando 81,3 MB"}, {999'999'999, "Descargando 1000,0 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(downloadProgressText(c.bytes), c.text) << c.bytes;
}

TEST(DownloadProgressText, WithTheDevelopmentsSize) {
  const struct {
    std::uint64_t bytes, total;
    const char* text;
  } cases[] = {
      {15'900'000, 81'310'472, "Descargando 15,9 de 81,3 MB"},
      {0, 81'310'472, "Descargando 0,0 de 81,3 MB"},
      {81'310'472, 81'310'472, "Descargando 81,3 de 81,3 MB"},
      {2'000'000, 0, "Descargando 2,0 MB"},  // no size known
      {2'000'000, 15, "Descargando 2,0 MB"},  // a size the answer outgrew
  };
  for (const auto& c : cases) EXPECT_EQ(downloadProgressText(c.bytes, c.total), c.text) << c.bytes << " " << c.total;
}

TEST(DevelopmentBytes, ColumnsTimesTheLineLessTheLastLineFeed) {
  Prediction singles = Prediction::cleared();
  fillSingles(singles);
  Prediction triples = singles;
  for (int row = 1; row <= 14; ++row) triples.row(row) = "1X2";
  Prediction ownReduced = singles;
  for (int row = 1; row <= 11; ++row) ownReduced.row(row) = "1X*R";
  Prediction goals = singles;
  goals.row(15) = "01**";
  const Prediction cleared = Prediction::cleared();
  const struct {
    const char* code;
    const Prediction* prediction;
    std::uint64_t bytes;
  } cases[] = {
      {"SM-0,75€", &singles, 16},
      {"SM-0,75€", &triples, 4'782'969ull * 17 - 1},
      {"SM-0,75€", &goals, 2 * 17 - 1},
      {"R-12-0-11-33,00€", &ownReduced, 44 * 17 - 1},
      {"R-12-0-11-99,00€", &ownReduced, 132 * 17 - 1},
      {"R-12-0-11-33,00€", &singles, 0},  // refused: no rows reduced
      {"SM-0,75€", &cleared, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(developmentBytes(c.code, *c.prediction), c.bytes) << c.code;
}

class ExportProgressTest : public ExportTest {
 protected:
  std::string messageLine() {
    auto* text = dynamic_cast<ui::Text*>(driver.stage().root().findByName("couponMessage"));
    return text ? text->text() : "<no message line>";
  }
  // The export confirmed, its download held, the note about the video closed.
  platform::DownloadId startHeldExport() {
    openEditor();
    before = messageLine();
    driver.ads().setLoaded(AdKind::RewardedVideo, true);
    driver.http().scriptFile(kColumnFile, ScriptedOutcome::held());
    confirmExport();
    dismiss();
    const auto requests = requestsFor(kColumnFile);
    return requests.empty() ? 0 : requests.back().id;
  }
  std::string before;  // the line as the editor showed it
};

TEST_F(ExportProgressTest, ShowsWhatHasArrivedAfterASecondAndGivesTheLineBack) {
  const auto id = startHeldExport();
  ASSERT_NE(id, 0u);
  driver.http().setBytesReceived(id, 12'300'000);
  driver.advance(600);
  EXPECT_EQ(messageLine(), before);
  driver.advance(600);
  EXPECT_EQ(messageLine(), "Descargando 12,3 MB");
  driver.http().setBytesReceived(id, 20'000'000);
  driver.advance(300);
  EXPECT_EQ(messageLine(), "Descargando 20,0 MB");

  ASSERT_TRUE(driver.http().complete(id, ScriptedOutcome::answer("11111111111111" "01")));
  driver.settle();
  EXPECT_EQ(messageLine(), before);
  driver.advance(1000);
  EXPECT_EQ(messageLine(), before);
  EXPECT_TRUE(inDocuments(kColumnFile));
}

// With fourteen triples the chances button stands at the left of the band and
// the random button at its right: the progress reads whole between them.
TEST_F(ExportProgressTest, TellsTheDevelopmentsSizeWhereNoButtonCoversIt) {
  openJornada("SM-0,75€");
  fillCoupon();
  for (int row = 1; row <= 14; ++row) state.winner->row(row) = "1X2";
  goToEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::held());
  confirmExport();
  dismiss();
  const auto requests = requestsFor(kColumnFile);
  ASSERT_EQ(requests.size(), 1u);
  driver.http().setBytesReceived(requests[0].id, 15'900'000);
  driver.advance(1300);
  EXPECT_EQ(messageLine(), "Descargando 15,9 de 81,3 MB");

  ui::Node* line = driver.stage().root().findByName("couponMessage");
  ASSERT_NE(line, nullptr);
  const ui::Box text = line->worldBounds();
  EXPECT_GE(text.left, 0);
  EXPECT_LE(text.right, 320);
  for (std::string_view button : {"Probabilidades", "rnd.png"}) {
    ui::Node* node = button == "rnd.png" ? driver.findImage(button) : driver.findText(button);
    ASSERT_NE(node, nullptr) << button;
    // The label's button, as wide as its coloured face.
    if (button != "rnd.png" && node->parent()) node = node->parent();
    const ui::Box covered = text.intersect(node->worldBounds());
    EXPECT_TRUE(covered.empty()) << button << " covers the progress from " << covered.left << " to " << covered.right;
  }
}

TEST_F(ExportProgressTest, AFailedDownloadGivesTheLineBackToo) {
  const auto id = startHeldExport();
  driver.http().setBytesReceived(id, 1'000'000);
  driver.advance(1300);
  ASSERT_EQ(messageLine(), "Descargando 1,0 MB");
  ASSERT_TRUE(driver.http().complete(id, ScriptedOutcome::failure("no data for 30000 ms")));
  driver.settle();
  EXPECT_EQ(messageLine(), before);
  EXPECT_EQ(driver.alertText(), "Error generando archivo, inténtelo más tarde");
}

TEST_F(ExportProgressTest, AQuickDownloadNeverShowsIt) {
  openEditor();
  before = messageLine();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("11111111111111" "01", 400));
  confirmExport();
  dismiss();
  for (int i = 0; i < 8; ++i) {
    driver.advance(250);
    EXPECT_EQ(messageLine().find("Descargando"), std::string::npos) << i;
  }
  EXPECT_EQ(messageLine(), before);
}

}  // namespace
}  // namespace mg::app::testing
