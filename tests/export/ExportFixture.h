#pragma once
// The coupon editor with its column export, on an open jornada 23 with a
// complete coupon, so the export button is on show.
#include <gtest/gtest.h>

#include "app/core/SettingsRecord.h"
#include "app/coupon/export/ColumnExport.h"
#include "app/coupon/export/ExportTexts.h"
#include "common/Base64.h"
#include "tests/coupon/CouponScreenFixture.h"

namespace mg::app::testing {

inline constexpr const char* kColumnFile = "Marcagoles23.txt";
inline constexpr platform::Millis kCheckPeriod = 1500;

class ExportTest : public CouponScreenTest {
 protected:
  ExportTest() {
    // The screen as the app registers it: a fresh export with every visit.
    driver.scenes().registerScene("quini", quiniSceneWithExport(context));
    state.rewardedVideoID = "video-unit";
    state.gameSettings = std::make_shared<GameSettings>();
    state.gameSettings->saves = state.saves;
    state.gameSettings->winner = state.winner;
  }

  // Singles on rows 1 to 14, one goal value on rows 15 and 16.
  void fillCoupon() {
    for (int row = 1; row <= 14; ++row) state.winner->row(row) = "1**";
    state.winner->row(15) = "0***";
    state.winner->row(16) = "*1**";
  }

  void openEditor(const std::string& code = "SM-0,75€") {
    openJornada(code);
    fillCoupon();
    goToEditor();
  }

  bool pressExport() { return driver.tapImage("ch1.png"); }

  // Export pressed and "Si" answered.
  void confirmExport() {
    ASSERT_TRUE(pressExport());
    ASSERT_EQ(driver.alertText(), std::string(kExportQuestion));
    ASSERT_TRUE(driver.pressAlertButton("Si"));
    driver.settle();
  }

  // The argument of the last column request, decoded once from the request
  // id and once more from the payload.
  std::string lastPayload() {
    const auto requests = requestsFor(kColumnFile);
    if (requests.empty()) return "";
    const std::string& url = requests.back().url;
    const auto id = base64Decode(url.substr(state.downloadURL.size()));
    if (!id) return "";
    const std::size_t bar = id->find('|', id->find('|') + 1);
    if (id->substr(id->find('|') + 1, bar - id->find('|') - 1) != "mgg") return "";
    return base64Decode(id->substr(bar + 1)).value_or("");
  }

  void checks(int count = 1) { driver.advance(kCheckPeriod * count); }

  bool inDocuments(const std::string& name) {
    return driver.files().exists(platform::Folder::Documents, name);
  }
  bool inDownloads(const std::string& name) {
    return driver.files().exists(platform::Folder::Downloads, name);
  }

  // Closes the alert on show with its only button.
  void dismiss() {
    ASSERT_TRUE(driver.alertOpen());
    ASSERT_TRUE(driver.pressAlertButton("Ok"));
    driver.settle();
  }
};

}  // namespace mg::app::testing
