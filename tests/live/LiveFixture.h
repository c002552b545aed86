#pragma once
// The live results screen on the headless driver, with a stand-in menu to go
// back to, and builders of today's live document.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/live/LiveScene.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "tests/support/ScreenFixture.h"

namespace mg::app::testing {

// One match of today's list: first line, time or state, second line, score
// and, when given, the last-goal field.
inline std::string todayEntry(const std::string& first, const std::string& time, const std::string& second,
                              const std::string& score, const std::optional<std::string>& goal = std::nullopt) {
  std::string entry = first + "|" + time + "|" + second + "|" + score;
  if (goal) entry += "|" + *goal;
  return entry;
}

// Entries each followed by "@", as the server sends them.
inline std::string todayList(const std::vector<std::string>& entries) {
  std::string list;
  for (const auto& e : entries) list += e + "@";
  return list;
}

inline std::string todayJson(const std::string& partidos, const std::optional<std::string>& fecha = "20:15") {
  nlohmann::json update = {{"partidos", partidos}};
  if (fecha) update["fecha"] = *fecha;
  return nlohmann::json{{"update", update}}.dump();
}

class LiveScreenTest : public ScreenTest {
 protected:
  LiveScreenTest() {
    state.escena = "menu";
    driver.scenes().registerScene("live", liveSceneFactory(context));
    // The menu the "<" leads to.
    registerStandIn("menu");
  }

  void openLive() { ASSERT_TRUE(driver.goTo("live")); }
  LiveScene* live() { return dynamic_cast<LiveScene*>(driver.scenes().scene("live")); }

  void cacheToday(const std::string& body) {
    ASSERT_TRUE(driver.files().write(platform::Folder::Documents, "live.json", body));
  }
  std::optional<std::string> cachedToday() { return driver.files().read(platform::Folder::Documents, "live.json"); }

  // Presses the refresh button with the next download's outcome given, and
  // lets that outcome arrive.
  void refreshWith(const platform::ScriptedOutcome& outcome) {
    driver.http().scriptNext(outcome);
    ASSERT_TRUE(driver.tapImage("rf.png")) << driver.dumpTree();
    driver.settle();
  }
  void refreshWithDocument(const std::string& body) { refreshWith(platform::ScriptedOutcome::answer(body)); }

  // A field of a row of the list as drawn now; nothing when the row or the
  // field is not on screen.
  ui::Text* rowField(int row, std::string_view field) {
    auto* list = driver.find("liveList");
    if (!list) return nullptr;
    auto* rowView = list->findByName("row" + std::to_string(row));
    if (!rowView) return nullptr;
    auto* node = rowView->findByName(field);
    if (!node || node->kind() != ui::NodeKind::Text || !ui::isOnScreen(driver.stage(), *node)) return nullptr;
    return static_cast<ui::Text*>(node);
  }
  std::string rowText(int row, std::string_view field) {
    auto* text = rowField(row, field);
    return text ? text->text() : "<none>";
  }
  int listRows() {
    auto* list = driver.find("liveList");
    return list ? static_cast<ui::TableView*>(list)->rowCount() : -1;
  }
  int interstitialShows() { return driver.ads().count("show", platform::AdKind::Interstitial); }
};

}  // namespace mg::app::testing
