#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/Text.h"
#include "documents/check/DocumentChecker.h"
#include "season/ClubNames.h"
#include "season/Documents.h"
#include "season/FixtureParser.h"
#include "season/FixtureWriter.h"
#include "season/SeasonBuilder.h"
#include "season/SeasonCalendar.h"
#include "season/SeasonSimulator.h"
#include "season/Standings.h"
#include "season/check/BuiltFigures.h"

namespace mg::season {
namespace {

SimulationInput simulation(uint32_t seed) {
  SimulationInput in;
  in.seed = seed;
  in.startDay = *parseIsoDate("2025-08-15");
  return in;
}

TEST(SeasonSimulator, WritesAFullSeasonThatReadsBackTheSame) {
  const SimulatedSeason season = simulateSeason(simulation(7));
  const std::string primera = writeFixtureText(season.primera);
  const std::string segunda = writeFixtureText(season.segunda);
  const ParseOutcome p = parseFixtureText(primera, "1-liga.txt");
  const ParseOutcome s = parseFixtureText(segunda, "2-liga2.txt");
  ASSERT_TRUE(p.ok()) << p.errors.front();
  ASSERT_TRUE(s.ok()) << s.errors.front();
  EXPECT_EQ(p.league->matches.size(), 380u);
  EXPECT_EQ(p.league->clubs.size(), 20u);
  EXPECT_EQ(p.league->matchdayCount(), 38);
  EXPECT_EQ(s.league->matches.size(), 462u);
  EXPECT_EQ(s.league->matchdayCount(), 42);
  ASSERT_EQ(p.league->matches.size(), season.primera.matches.size());
  for (std::size_t i = 0; i < p.league->matches.size(); ++i) {
    EXPECT_EQ(p.league->matches[i].full, season.primera.matches[i].full);
    EXPECT_EQ(p.league->matches[i].day, season.primera.matches[i].day);
  }
  // Realistic scoring: between two and three and a half goals a match, home sides ahead.
  int goals = 0, homeWins = 0, awayWins = 0;
  for (const Match& m : p.league->matches) {
    goals += m.full->home + m.full->away;
    homeWins += m.full->home > m.full->away ? 1 : 0;
    awayWins += m.full->home < m.full->away ? 1 : 0;
  }
  EXPECT_GT(goals, 380 * 2);
  EXPECT_LT(goals, 380 * 7 / 2);
  EXPECT_GT(homeWins, awayWins);
}

TEST(SeasonSimulator, TheSeedDecides) {
  EXPECT_EQ(writeFixtureText(simulateSeason(simulation(3)).primera),
            writeFixtureText(simulateSeason(simulation(3)).primera));
  EXPECT_NE(writeFixtureText(simulateSeason(simulation(3)).primera),
            writeFixtureText(simulateSeason(simulation(4)).primera));
}

TEST(SeasonSimulator, ResultsStopAtTheGivenMoment) {
  SimulationInput in = simulation(5);
  in.resultsUntil = *parseIsoMoment("2025-10-01 00:00");
  const SimulatedSeason season = simulateSeason(in);
  for (const Match& m : season.primera.matches)
    EXPECT_EQ(m.full.has_value(), m.end() <= *in.resultsUntil) << m.home << " " << m.day;
}

TEST(SeasonSimulator, TheSeasonBeforeHasTheSameClubsAndEndsBeforeThisOne) {
  const SimulatedSeason season = simulateSeason(simulation(7));
  const SimulatedSeason before = simulatePreviousSeason(simulation(7));
  EXPECT_EQ(before.primera.clubs, season.primera.clubs);
  EXPECT_EQ(before.segunda.clubs, season.segunda.clubs);
  EXPECT_EQ(before.primera.seasonStartYear, season.primera.seasonStartYear - 1);
  EXPECT_NE(before.primera.title, season.primera.title);
  for (const League* league : {&before.primera, &before.segunda}) {
    for (const Match& m : league->matches) {
      EXPECT_TRUE(m.full.has_value()) << m.home << " " << m.day;
      EXPECT_LT(m.end(), season.primera.matches.front().start()) << m.home << " " << m.day;
    }
  }
  // Not this season's results a year earlier.
  std::vector<std::optional<Score>> now, then;
  for (const Match& m : season.primera.matches) now.push_back(m.full);
  for (const Match& m : before.primera.matches) then.push_back(m.full);
  EXPECT_NE(now, then);
  // A season in play still gets a season before that is over.
  SimulationInput inPlay = simulation(7);
  inPlay.resultsUntil = *parseIsoMoment("2025-10-01 00:00");
  for (const Match& m : simulatePreviousSeason(inPlay).segunda.matches) EXPECT_TRUE(m.full.has_value());
}

// Built with the season before as its history, the season's first jornada
// shows last season's meetings and forecasts from last season's strengths.
TEST(SeasonSimulator, TheSeasonBeforeGivesTheFirstJornadaItsHistoryAndItsForecast) {
  const SimulatedSeason season = simulateSeason(simulation(7));
  const SimulatedSeason before = simulatePreviousSeason(simulation(7));
  const auto at = *parseIsoMoment("2025-08-10 10:00");
  auto build = [&](bool withHistory) {
    std::vector<std::pair<std::string, std::string>> history;
    if (withHistory)
      history = {{"before/1-liga.txt", writeFixtureText(before.primera)}, {"before/2-liga2.txt", writeFixtureText(before.segunda)}};
    LoadOutcome loaded = seasonFromTexts({"1-liga.txt", writeFixtureText(season.primera)},
                                         {"2-liga2.txt", writeFixtureText(season.segunda)}, history, at);
    EXPECT_TRUE(loaded.season);
    return jornadaDocument(*loaded.season, 0)["quiniela"];
  };
  const auto plain = build(false), known = build(true);
  // Histórico: the last of the five seasons shown is the one before.
  int lastSeasonScores = 0;
  for (const std::string& entry : split(known["ultimas5"].get<std::string>(), '|')) {
    const auto f = split(entry, ';');
    if (f.size() == 12) lastSeasonScores += f[11] != "-" ? 1 : 0;
  }
  EXPECT_EQ(lastSeasonScores, 15) << known["ultimas5"];
  EXPECT_EQ(plain["ultimas5"].get<std::string>().find("-;-;-;-;-|") != std::string::npos, true);
  EXPECT_NE(plain["analisis"], known["analisis"]);
  // The club that did best last season (every Primera match is on the first
  // coupon) is its match's favourite from the start, home or away; without
  // the history nothing sets it apart.
  const auto table = computeTable(knownResults({&before.primera}, at), before.primera.clubs, Venue::All);
  const std::string best = shortClubName(table.front().club);
  int sawBest = 0;
  for (const std::string& record : split(known["analisis"].get<std::string>(), '|')) {
    const auto f = split(record, ';');
    if (f.size() < 7 || (f[1] != best && f[2] != best)) continue;
    ++sawBest;
    const int own = std::stoi(f[1] == best ? f[4] : f[6]), other = std::stoi(f[1] == best ? f[6] : f[4]);
    EXPECT_GT(own, other) << record;
  }
  EXPECT_EQ(sawBest, 1) << best;
}

// A match day at moments of the day with room on both sides, and at ones
// near midnight: the current jornada is in play, with rows over, in play and
// to come, and the season still builds whole and passes the checker.
class MatchDay : public ::testing::TestWithParam<const char*> {};

TEST_P(MatchDay, PutsTheNearestRoundInPlayAtTheMoment) {
  SimulationInput in = simulation(7);
  const Moment at = *parseIsoMoment(GetParam());
  in.startDay = at / kMinutesPerDay - 15 * 7;
  in.matchDayAt = at;
  const SimulatedSeason sim = simulateSeason(in);
  const LoadOutcome loaded = seasonFromTexts({"1-liga.txt", writeFixtureText(sim.primera)},
                                             {"2-liga2.txt", writeFixtureText(sim.segunda)}, {}, at);
  ASSERT_TRUE(loaded.season) << loaded.errors.front();
  EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
  EXPECT_EQ(loaded.season->plan.jornadas.size(), 38u);
  const std::size_t current = currentJornadaIndex(*loaded.season);
  EXPECT_EQ(jornadaDocument(*loaded.season, current)["quiniela"]["status"], "closed");
  int over = 0, inPlay = 0, toCome = 0;
  for (const std::string& record : split(jornadaLiveDocument(*loaded.season, current)["update"]["partidos"].get<std::string>(), '|')) {
    const auto f = split(record, ';');
    if (f.size() < 8) continue;
    if (f[4] == "Fin") ++over;
    else if (f[4].find('\'') != std::string::npos || f[4] == "Descanso") ++inPlay;
    else ++toCome;
  }
  EXPECT_GT(over, 0);
  EXPECT_GT(inPlay, 0);
  EXPECT_GT(toCome, 0);
  // Today's list holds matches of all three kinds when the day has room.
  const std::string today = todayLiveDocument(*loaded.season)["update"]["partidos"];
  const int minuteOfDay = static_cast<int>(at % kMinutesPerDay);
  if (minuteOfDay >= 3 * 60 && minuteOfDay <= 22 * 60) {
    EXPECT_NE(today.find("|Fin|"), std::string::npos) << today;
    EXPECT_NE(today.find("'|"), std::string::npos) << today;
    EXPECT_NE(today.find(":"), std::string::npos) << today;
  }
  const auto dir = std::filesystem::temp_directory_path() / ("mg-matchday-" + std::to_string(::getpid()) + "-" + std::to_string(minuteOfDay));
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(writeSeasonDocuments(*loaded.season, dir.string()).errors.empty());
  const FolderCheck check = checkSeasonFolder(dir.string());
  for (const std::string& p : check.problems) ADD_FAILURE() << p;
  for (const std::string& p : checkSeasonFigures(dir.string())) ADD_FAILURE() << p;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(At, MatchDay,
                         ::testing::Values("2026-03-12 19:30", "2026-03-14 12:10", "2026-03-16 23:40", "2026-03-17 00:20"),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param))
                             if (c >= '0' && c <= '9') name += c;
                           return "at" + name;
                         });

class SimulatedFolder : public ::testing::TestWithParam<const char*> {};

TEST_P(SimulatedFolder, BuildsAndPassesTheChecker) {
  const SimulatedSeason season = simulateSeason(simulation(11));
  LoadOutcome loaded = seasonFromTexts({"1-liga.txt", writeFixtureText(season.primera)},
                                       {"2-liga2.txt", writeFixtureText(season.segunda)}, {},
                                       *parseIsoMoment(GetParam()));
  ASSERT_TRUE(loaded.season) << loaded.errors.front();
  const auto dir = std::filesystem::temp_directory_path() / ("mg-sim-" + std::to_string(::getpid()) + "-" + std::string(GetParam()).substr(0, 10));
  std::filesystem::remove_all(dir);
  const WriteOutcome written = writeSeasonDocuments(*loaded.season, dir.string());
  ASSERT_TRUE(written.errors.empty());
  const FolderCheck check = checkSeasonFolder(dir.string());
  EXPECT_EQ(check.documents, 78);
  for (const std::string& p : check.problems) ADD_FAILURE() << p;
  for (const std::string& p : checkSeasonFigures(dir.string())) ADD_FAILURE() << p;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AsOf, SimulatedFolder,
                         ::testing::Values("2025-08-10 10:00", "2025-11-22 17:00", "2026-07-01 10:00"),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param))
                             if (c >= '0' && c <= '9') name += c;
                           return "at" + name;
                         });

// A broken field is caught by the check of what the app reads when the app
// would misread it, and by the builder's figures when only its figures are wrong.
TEST(DocumentChecker, FindsBrokenFields) {
  const SimulatedSeason season = simulateSeason(simulation(2));
  LoadOutcome loaded = seasonFromTexts({"a", writeFixtureText(season.primera)}, {"b", writeFixtureText(season.segunda)},
                                       {}, *parseIsoMoment("2025-11-22 17:00"));
  ASSERT_TRUE(loaded.season);
  const nlohmann::json good = jornadaDocument(*loaded.season, 10);
  ASSERT_TRUE(checkJornadaDocumentText(good.dump()).empty());
  ASSERT_TRUE(checkJornadaFigures(good.dump()).empty());

  enum class Caught { ByTheReaders, ByTheFigures };
  struct Breakage {
    const char* label;
    const char* field;
    std::string (*change)(std::string);
    Caught caught;
  };
  const Breakage cases[] = {
      {"no final bar", "analisis", [](std::string t) { return t.substr(0, t.size() - 1); }, Caught::ByTheReaders},
      {"extra field", "horario", [](std::string t) { return ";" + t; }, Caught::ByTheReaders},
      {"sequence letter", "secuencia", [](std::string t) { return t.replace(t.find(";G;") + 1, 1, "W"); },
       Caught::ByTheReaders},
      {"missing entry", "los5cond", [](std::string t) { return t.substr(t.find('|') + 1); }, Caught::ByTheReaders},
      {"proxima title", "proxima", [](std::string t) { return t.substr(t.find('|') + 1); }, Caught::ByTheReaders},
      {"percentages", "analisis", [](std::string t) { return t.insert(t.find(";;") + 2, "1"); }, Caught::ByTheFigures},
      {"comment title", "comentarios", [](std::string t) { return "X" + t; }, Caught::ByTheFigures},
      {"table points", "general1", [](std::string t) { return t.replace(t.find(';', t.find(';') + 1) + 1, 0, "7"); },
       Caught::ByTheFigures},
  };
  for (const Breakage& b : cases) {
    SCOPED_TRACE(b.label);
    nlohmann::json broken = good;
    broken["quiniela"][b.field] = b.change(good["quiniela"][b.field].get<std::string>());
    EXPECT_EQ(checkJornadaDocumentText(broken.dump()).empty(), b.caught != Caught::ByTheReaders);
    if (b.caught == Caught::ByTheFigures) {
      EXPECT_FALSE(checkJornadaFigures(broken.dump()).empty());
    }
  }
  nlohmann::json numeric = good;
  numeric["quiniela"]["jornada"] = 11;
  EXPECT_FALSE(checkJornadaDocumentText(numeric.dump()).empty());
  EXPECT_FALSE(checkJornadaDocumentText("<html>mantenimiento</html>").empty());

  const std::string live = jornadaLiveDocument(*loaded.season, 10).dump();
  EXPECT_TRUE(checkJornadaLiveText(live).empty());
  EXPECT_TRUE(checkJornadaLiveFigures(live).empty());
  EXPECT_FALSE(checkJornadaLiveText(R"({"update":{"partidos":"1;A;B;;Fin;;2-1;X|","fecha":"x"}})").empty());
}

}  // namespace
}  // namespace mg::season

namespace mg::season {
namespace {

TEST(SimulatedResults, RealFixturesGetScoresUpToTheMomentAndTheCommentsSaySo) {
  // Stand-in for a real fixture list: a Primera without any score.
  League fixtures = simulateSeason(simulation(5)).primera;
  for (Match& m : fixtures.matches) m.full.reset(), m.half.reset();
  SimulationInput in = simulation(5);
  in.resultsUntil = *parseIsoMoment("2025-11-01 00:00");
  const SimulatedSeason filled = simulateOnFixtures(fixtures, in);
  ASSERT_EQ(filled.primera.matches.size(), fixtures.matches.size());
  for (std::size_t i = 0; i < fixtures.matches.size(); ++i) {
    const Match& m = filled.primera.matches[i];
    EXPECT_EQ(m.home, fixtures.matches[i].home);
    EXPECT_EQ(m.day, fixtures.matches[i].day);
    EXPECT_EQ(m.full.has_value(), m.end() <= *in.resultsUntil);
  }
  EXPECT_EQ(filled.segunda.matchdayCount(), 42);

  // The mark travels through the file and reaches every comment.
  const ParseOutcome again = parseFixtureText(writeFixtureText(filled.primera), "1-liga.txt");
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.league->simulated);
  const LoadOutcome loaded = seasonFromTexts({"1-liga.txt", writeFixtureText(filled.primera)},
                                             {"2-liga2.txt", writeFixtureText(filled.segunda)}, {}, *in.resultsUntil);
  ASSERT_TRUE(loaded.season) << loaded.errors.front();
  const std::string comments = jornadaDocument(*loaded.season, 5)["quiniela"]["comentarios"].get<std::string>();
  int marked = 0;
  for (const std::string& entry : split(comments, '|')) marked += entry.find("Resultados simulados") != std::string::npos;
  EXPECT_EQ(marked, 15) << comments;
  // The fictional season does not carry the mark.
  EXPECT_FALSE(parseFixtureText(writeFixtureText(simulateSeason(simulation(5)).primera), "1-liga.txt").league->simulated);
}

}  // namespace
}  // namespace mg::season
