// What each match row shows, worked out without a screen.
#include <gtest/gtest.h>

#include "app/live/LiveRows.h"
#include "documents/LiveDocument.h"
#include "tests/live/LiveFixture.h"

namespace mg::app::testing {
namespace {

using State = TodayMatch::State;

struct TimeCase {
  const char* label;
  std::string entry;
  State state;
  std::string shown;
};

TEST(LiveRows, TimeOrStateFollowsTheStateOfTheWholeEntry) {
  const TimeCase cases[] = {
      {"clock time, not started", todayEntry("Liga", "21:00", "Betis - Sevilla", "0-0"), State::NotStarted,
       "Hoy a las 21:00"},
      {"not started without a clock time", todayEntry("Liga", "Aplazado", "Betis - Sevilla", "-"),
       State::NotStarted, "Aplazado"},
      {"minute in play", todayEntry("Liga", "67'", "Betis - Sevilla", "1-0"), State::InPlay, "67'"},
      {"finished", todayEntry("Liga", "Fin", "Betis - Sevilla", "2-1"), State::Finished, "Fin"},
      {"quote in the last goal only", todayEntry("Liga", "Descanso", "Betis - Sevilla", "1-0", "ULGOLJoaquín 40'"),
       State::InPlay, "Descanso"},
      {"clock time but a quote elsewhere", todayEntry("Liga", "21:00", "Betis - Sevilla", "0-0", "ULGOLx 3'"),
       State::InPlay, "21:00"},
      {"Fin inside a name", todayEntry("Copa Finlandia", "19:30", "Inter - Milan", "0-0"), State::Finished,
       "19:30"},
      {"Fin wins over a minute", todayEntry("Liga", "90'", "Fin del partido", "3-3"), State::Finished, "90'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const TodayMatch match = readTodayEntry(c.entry);
    EXPECT_EQ(match.state, c.state);
    EXPECT_EQ(liveTimeText(match), c.shown);
  }
}

TEST(LiveRows, StateColorsAreBlackGreenAndBrown) {
  const ui::Color finished = liveStateColor(State::Finished);
  const ui::Color inPlay = liveStateColor(State::InPlay);
  const ui::Color notStarted = liveStateColor(State::NotStarted);
  EXPECT_EQ(finished, ui::Color::black());
  EXPECT_GT(inPlay.g, inPlay.r);
  EXPECT_GT(inPlay.g, inPlay.b);
  EXPECT_GT(notStarted.r, notStarted.g);
  EXPECT_GT(notStarted.g, notStarted.b);
  EXPECT_NE(inPlay, notStarted);
}

struct PlanCase {
  const char* label;
  std::string json;
  std::size_t matches;
  bool noMatchesRow;
  std::optional<std::string> updated;
};

TEST(LiveRows, PlanOfTheList) {
  const std::string two = todayList({todayEntry("A", "21:00", "a - b", "0-0"), todayEntry("B", "Fin", "c - d", "1-1")});
  const PlanCase cases[] = {
      {"two entries, final @", todayJson(two, "20:15"), 2, false, "Actualizado: 20:15"},
      {"no final @", todayJson(two.substr(0, two.size() - 1)), 2, false, "Actualizado: 20:15"},
      {"short pieces are no match", todayJson("@abc@" + two + "@@"), 2, false, "Actualizado: 20:15"},
      {"empty list", todayJson("", "09:00"), 0, true, "Actualizado: 09:00"},
      {"without fecha", todayJson(two, std::nullopt), 2, false, std::nullopt},
      {"without partidos", R"({"update":{"fecha":"x"}})", 0, true, "Actualizado: x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto document = LiveDocument::parse(c.json);
    ASSERT_TRUE(document) << document.error;
    const LiveListPlan plan = planLiveList(*document);
    EXPECT_EQ(plan.matches.size(), c.matches);
    EXPECT_EQ(plan.noMatchesRow, c.noMatchesRow);
    EXPECT_EQ(plan.updatedLine, c.updated);
  }
}

TEST(LiveRows, LastGoalIsFieldFiveWithoutItsMarker) {
  EXPECT_EQ(readTodayEntry(todayEntry("A", "50'", "a - b", "1-0", "ULGOLGol de Pedri (50)")).lastGoal,
            std::optional<std::string>("Gol de Pedri (50)"));
  EXPECT_EQ(readTodayEntry(todayEntry("A", "50'", "a - b", "1-0", "ULGOLuno ULGOLdos")).lastGoal,
            std::optional<std::string>("uno dos"));
  EXPECT_EQ(readTodayEntry(todayEntry("A", "50'", "a - b", "1-0", "sin marca")).lastGoal, std::nullopt);
  EXPECT_EQ(readTodayEntry(todayEntry("A", "50'", "a - b", "1-0")).lastGoal, std::nullopt);
  // The marker counts only in field 5.
  EXPECT_EQ(readTodayEntry(todayEntry("ULGOL", "50'", "a - b", "1-0")).lastGoal, std::nullopt);
}

}  // namespace
}  // namespace mg::app::testing
