// The connectivity check between "Si" and the video: asked without waiting,
// so the editor goes on drawing and taking touches until the answer comes.
#include "tests/export/ExportFixture.h"

namespace mg::app::testing {
namespace {

using platform::AdKind;
using platform::ScriptedOutcome;

constexpr platform::Millis kSlowProbe = 2500;

class ExportProbe : public ExportTest {
 protected:
  ExportProbe() {
    driver.probe().setDelay(kSlowProbe);
    driver.ads().setLoaded(AdKind::RewardedVideo, true);
    driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("columns"));
  }

  // Nothing of the export has happened yet: no alert, video or request.
  void expectNothingAfterSi() {
    EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
    EXPECT_EQ(driver.ads().shownCount(AdKind::RewardedVideo), 0);
    EXPECT_EQ(driver.ads().count("load", AdKind::RewardedVideo), 0);
    EXPECT_TRUE(requestsFor(kColumnFile).empty());
  }
};

// While the answer is out the grid takes taps and the export button starts
// nothing; the answer then goes on as a prompt one would.
TEST_F(ExportProbe, TheEditorKeepsWorkingWhileTheCheckIsOut) {
  struct Case {
    const char* label;
    bool online;
    const char* alert;
    int videos;
    std::size_t requests;
  };
  const Case cases[] = {
      {"offline", false, "Sin conexión: la exportación necesita datos", 0, 0},
      {"online", true, "Compruebe la carpeta de descargas después del video.", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    driver.probe().setAnswer(c.online);
    openEditor();
    const std::size_t asked = driver.probe().calls().size();
    confirmExport();
    ASSERT_EQ(driver.probe().calls().size(), asked + 1);
    EXPECT_TRUE(driver.probe().calls().back().async);
    expectNothingAfterSi();

    driver.advance(kSlowProbe / 2);
    expectNothingAfterSi();
    // A sign marked meanwhile shows at once.
    ASSERT_TRUE(driver.tap("01X"));
    EXPECT_EQ(state.winner->row(1), "1X*");
    EXPECT_EQ(imageOf("01X"), "xm.png");
    // A second press neither asks again nor saves again.
    const std::size_t saves = state.saves->size();
    ASSERT_TRUE(pressExport());
    EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
    EXPECT_EQ(state.saves->size(), saves);

    driver.advance(kSlowProbe / 2 - 1);
    expectNothingAfterSi();
    driver.advance(1);
    ASSERT_TRUE(driver.alertOpen());
    EXPECT_EQ(driver.alertText(), c.alert);
    EXPECT_EQ(driver.ads().shownCount(AdKind::RewardedVideo), c.videos);
    EXPECT_EQ(requestsFor(kColumnFile).size(), c.requests);
    // One check for one "Si".
    EXPECT_EQ(driver.probe().calls().size(), asked + 1);
    dismiss();

    // Answered, the button asks again.
    ASSERT_TRUE(pressExport());
    EXPECT_EQ(driver.alertText(), std::string(kExportQuestion));
    ASSERT_TRUE(driver.pressAlertButton("Cancelar"));
    driver.settle();
    ASSERT_TRUE(driver.goTo("menu"));
    driver.settle();
    driver.ads().clearCalls();
    driver.http().clearRequests();
  }
}

// Leaving the editor before the answer ends the export without a word, and
// the next visit exports as usual.
TEST_F(ExportProbe, LeavingBeforeTheAnswerEndsTheExportQuietly) {
  driver.probe().setAnswer(false);
  openEditor();
  confirmExport();
  driver.advance(kSlowProbe / 2);
  ASSERT_TRUE(driver.goTo("menu"));
  driver.advance(kSlowProbe * 2);
  EXPECT_FALSE(driver.alertOpen()) << driver.alertText();
  EXPECT_EQ(driver.ads().count("load", AdKind::RewardedVideo), 0);
  EXPECT_TRUE(requestsFor(kColumnFile).empty());

  // Back before the stale answer would have come: only the new one counts.
  driver.probe().setAnswer(true);
  goToEditor();
  confirmExport();
  driver.advance(kSlowProbe);
  EXPECT_EQ(driver.alertText(), "Compruebe la carpeta de descargas después del video.");
  EXPECT_EQ(driver.ads().shownCount(AdKind::RewardedVideo), 1);
  EXPECT_EQ(requestsFor(kColumnFile).size(), 1u);
}

}  // namespace
}  // namespace mg::app::testing
