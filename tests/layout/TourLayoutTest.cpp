// Every screen of the screenshot tour, with the longest club names of the
// simulated season and a 15-character coupon name, on each content area the
// tour uses: no two visible texts overlap and no text runs out of its screen
// or out of the side of its clip. The texts are measured with the desktop
// renderer's font metrics, which the screens lay themselves out with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "common/wire/ColumnLine.h"
#include "tools/tour/LongClubNames.h"
#include "tools/tour/TextLayoutCheck.h"
#include "tools/tour/TourPath.h"
#include "platform/ui/FontMetrics.h"
#include "platform/headless/TempFolders.h"

namespace mg::tour {
namespace {

struct Area {
  std::string name;
  Phone phone;
};

std::vector<Area> areas() {
  std::vector<Area> out = {{"320x570-stretch", Phone{}}};
  for (const TourArea& a : otherTourAreas()) out.push_back({a.name, a.phone});
  return out;
}

class TourLayout : public ::testing::TestWithParam<Area> {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

// The faults of every step of the main tour on one content area.
std::vector<std::string> layoutFaultsOfTheTour(const Phone& phone, bool longNames) {
  platform::TempFolders folders;
  std::vector<std::string> faults;
  int steps = 0;
  TourRun run;
  run.pictures = false;
  run.longNames = longNames;
  run.saveName = "Peña del Bar123";
  run.onStep = [&](TourSession& s, const std::string& step) {
    ++steps;
    for (const TextFault& f : textLayoutFaults(s.driver().stage())) faults.push_back(step + ": " + f.what);
  };
  const int failedSteps = runMainTour(phone, MG_BUILT_RESOURCE_DIR, MG_SAMPLE_DIR, folders.root(), run);
  EXPECT_EQ(failedSteps, 0);
  EXPECT_GT(steps, 40);
  return faults;
}

// The sample's own names fill their columns differently from the long ones,
// which are cut to fit: a name that just fits must still leave room before
// what follows it on its line.
TEST_P(TourLayout, WithTheSampleNamesNoTextRunsIntoAnother) {
  const auto faults = layoutFaultsOfTheTour(GetParam().phone, false);
  std::ostringstream listing;
  for (const auto& f : faults) listing << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout fault(s):" << listing.str();
}

TEST_P(TourLayout, NoTextOverlapsAnotherOrRunsOutOfItsScreen) {
  platform::TempFolders folders;
  std::vector<std::string> faults;
  int steps = 0;
  TourRun run;
  run.pictures = false;
  run.longNames = true;
  run.saveName = "Peña del Bar123";
  run.onStep = [&](TourSession& s, const std::string& step) {
    ++steps;
    for (const TextFault& f : textLayoutFaults(s.driver().stage())) faults.push_back(step + ": " + f.what);
  };
  const int failedSteps = runMainTour(GetParam().phone, MG_BUILT_RESOURCE_DIR, MG_SAMPLE_DIR, folders.root(), run);
  EXPECT_EQ(failedSteps, 0);
  EXPECT_GT(steps, 40);
  std::ostringstream listing;
  for (const auto& f : faults) listing << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout fault(s):" << listing.str();
}

INSTANTIATE_TEST_SUITE_P(Areas, TourLayout, ::testing::ValuesIn(areas()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The short path every narrower content area walks (menu, coupon, bet list,
// information, live) under the same check.
TEST(TourLayoutNarrowAreas, NoTextOverlapsAnotherOrRunsOutOfItsScreen) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::TempFolders folders;
  std::vector<std::string> faults;
  std::vector<std::string> steps;
  TourRun run;
  run.pictures = false;
  run.longNames = true;
  run.onStep = [&](TourSession& s, const std::string& step) {
    steps.push_back(step);
    for (const TextFault& f : textLayoutFaults(s.driver().stage())) faults.push_back(step + ": " + f.what);
  };
  EXPECT_EQ(runOtherAreas(MG_BUILT_RESOURCE_DIR, MG_SAMPLE_DIR, folders.root(), run), 0);
  const bool betList = std::any_of(steps.begin(), steps.end(),
                                   [](const std::string& step) { return step.find("320x480") != std::string::npos &&
                                                                        step.find("bet-types") != std::string::npos; });
  EXPECT_TRUE(betList) << "the 320x480 bet list is walked";
  std::ostringstream listing;
  for (const auto& f : faults) listing << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout fault(s):" << listing.str();
}

// The long-name pass itself: every sample club gets a long name, a name
// holding another one is replaced whole, and nothing else changes.
TEST(LongClubNames, RenamesEveryClubOfTheTablesWholeAndOnlyThem) {
  const std::string doc =
      R"({"quiniela":{"general1":"1;Real Madrid;40|2;Madrid;38|","general2":"1;Elche;30|",)"
      R"("analisis":"1;Real Madrid;Elche;1|2;Madrid;Real Madrid;2|"}})";
  const ClubRenaming renaming = longClubNames(doc);
  ASSERT_EQ(renaming.size(), 3u);
  for (const auto& [from, to] : renaming) {
    EXPECT_GE(ui::codePointCount(to), 16u) << to;
    EXPECT_NE(from, to);
  }
  const std::string renamed = renameClubs(doc, renaming);
  for (const auto& [from, to] : renaming) EXPECT_NE(renamed.find(to), std::string::npos) << to;
  EXPECT_EQ(renamed.find("Real Madrid"), std::string::npos);
  EXPECT_EQ(renamed.find(";Madrid;"), std::string::npos);
  EXPECT_NE(renamed.find("\"general1\":\"1;"), std::string::npos);
}


// The scrutinizer of the tour reads what the export would have saved: lines
// of 16 characters, the signs and the goals of match 15, no line feed at the end.
TEST(TourColumnFile, IsARealExportWithTheGoalsOfMatchFifteen) {
  const std::string file = tourColumnFile();
  ASSERT_FALSE(file.empty());
  EXPECT_NE(file.back(), '\n');
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines.size(), 24u) << "a triple and three doubles";
  int plenoM1 = 0;
  for (const std::string& line : lines) {
    const auto read = wire::readColumnLine(line);
    EXPECT_TRUE(read.usual) << line;
    EXPECT_TRUE(read.pleno.has_value()) << line;
    EXPECT_EQ(line.find_first_not_of("1X2"), 14u) << line;
    plenoM1 += line.ends_with("M1") ? 1 : 0;
  }
  EXPECT_EQ(plenoM1, 24) << "every column has the pleno 4-1";
}

}  // namespace
}  // namespace mg::tour
