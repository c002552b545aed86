/*
 * Checks how callers waiting for a numbered round get their answer. waitFor registers a callback
 * under a round, and ended reports that round's number, whether it kept the documents and whether
 * it will be tried again. A success or a final failure answers the waiters it covers once, while a
 * failure to be retried carries them over to the next round.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/DocumentsKeeper.h"

namespace mg::platform {
namespace {

struct Answer {
  // Empty until the callback runs, which tells "not answered yet" from "answered false".
  std::optional<bool> kept;
  int times = 0;
};

// The callback holds a reference, so the Answer must outlive the rounds that may call it.
std::function<void(bool)> into(Answer& a) {
  return [&a](bool kept) {
    a.kept = kept;
    ++a.times;
  };
}

TEST(KeepRoundsTest, AWriteIsAnsweredByTheRoundThatCoversItNotAnEarlierOne) {
  KeepRounds rounds;
  Answer first, second;
  rounds.waitFor(1, into(first));
  rounds.waitFor(2, into(second));  // written while round 1 ran
  rounds.ended(1, true, false);
  EXPECT_EQ(first.kept, std::optional<bool>(true));
  EXPECT_FALSE(second.kept.has_value());
  rounds.ended(2, false, false);
  EXPECT_EQ(second.kept, std::optional<bool>(false));
  EXPECT_EQ(first.times, 1);
  EXPECT_EQ(second.times, 1);
  EXPECT_EQ(rounds.waiting(), 0u);
}

TEST(KeepRoundsTest, AFailedRoundTriedAgainWaitsForTheNextAndOneGivenUpFails) {
  const struct {
    const char* what;
    std::vector<std::pair<bool, bool>> rounds;  // kept, tried again; from round 1
    std::optional<bool> answer;
  } cases[] = {
      {"kept at once", {{true, false}}, true},
      {"failed, kept on the retry", {{false, true}, {true, false}}, true},
      {"failed, retried, given up", {{false, true}, {false, true}, {false, false}}, false},
      {"failed and not retried", {{false, false}}, false},
      {"still retrying", {{false, true}, {false, true}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeepRounds rounds;
    Answer a;
    rounds.waitFor(1, into(a));
    std::uint64_t n = 1;
    for (auto [kept, again] : c.rounds) rounds.ended(n++, kept, again);
    EXPECT_EQ(a.kept, c.answer);
    EXPECT_EQ(a.times, c.answer ? 1 : 0);
  }
}

TEST(KeepRoundsTest, AnAnswerMayWaitAgain) {
  KeepRounds rounds;
  Answer later;
  // Registers a new waiter while ended(1) is still running; it must stay queued for round 2.
  rounds.waitFor(1, [&](bool) { rounds.waitFor(2, into(later)); });
  rounds.ended(1, true, false);
  EXPECT_EQ(rounds.waiting(), 1u);
  rounds.ended(2, true, false);
  EXPECT_EQ(later.kept, std::optional<bool>(true));
}

}  // namespace
}  // namespace mg::platform
