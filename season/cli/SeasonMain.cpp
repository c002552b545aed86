// marcagoles-season: builds the data server's documents from a season's
// fixture files, measures the forecast, writes fictional seasons and checks
// built folders.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Text.h"

#include "documents/check/DocumentChecker.h"
#include "season/FixtureParser.h"
#include "season/FixtureWriter.h"
#include "season/ForecastEvaluation.h"
#include "season/SeasonBuilder.h"
#include "season/SeasonSimulator.h"
#include "season/check/BuiltFigures.h"

namespace {

using namespace mg::season;

const char* kUsage =
    "usage:\n"
    "  marcagoles-season build --primera FILE --segunda FILE [--previous-season DIR|FILE...]\n"
    "                          --as-of \"YYYY-MM-DD HH:MM\" --out DIR [--jornadas FIRST-LAST]\n"
    "  marcagoles-season evaluate --primera FILE --segunda FILE [--previous-season DIR|FILE...] [--from-matchday N]\n"
    "  marcagoles-season evaluate --seasons DIR... [--held-out-from YEAR] [--from-matchday N]\n"
    "                             [--set primera|segunda.SETTING=VALUE...]\n"
    "  marcagoles-season simulate --seed N --start YYYY-MM-DD --out DIR [--results-until \"YYYY-MM-DD HH:MM\"]\n"
    "                             [--previous-out DIR] [--match-day \"YYYY-MM-DD HH:MM\"]\n"
    "  marcagoles-season simulate --seed N --fixtures FILE --out DIR [--results-until \"YYYY-MM-DD HH:MM\"]\n"
    "  marcagoles-season check [--figures] DIR\n";

struct Options {
  std::map<std::string, std::string> single;
  std::map<std::string, std::vector<std::string>> lists;  // options that take several values
  std::vector<std::string> positional;
  std::string error;
};

Options readOptions(int argc, char** argv) {
  Options o;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--previous-season" || arg == "--seasons" || arg == "--set") {
      // Takes every following argument up to the next option.
      auto& values = o.lists[arg.substr(2)];
      while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) values.push_back(argv[++i]);
      continue;
    }
    if (arg == "--figures") {  // a flag, without a value
      o.single["figures"] = "";
      continue;
    }
    if (arg.rfind("--", 0) == 0) {
      if (i + 1 >= argc) {
        o.error = arg + " needs a value";
        return o;
      }
      o.single[arg.substr(2)] = argv[++i];
      continue;
    }
    o.positional.push_back(arg);
  }
  return o;
}

std::vector<std::string> listOf(const Options& o, const char* name) {
  const auto it = o.lists.find(name);
  return it == o.lists.end() ? std::vector<std::string>{} : it->second;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "marcagoles-season: %s\n", message.c_str());
  return 2;
}

int printErrors(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  return 1;
}

// The option's whole number from 0 to `max`, `fallback` when it is not
// given; nothing, with the error, for any other text.
std::optional<long long> wholeNumber(const Options& o, const char* name, long long fallback, long long max,
                                     std::string& error) {
  const auto it = o.single.find(name);
  if (it == o.single.end()) return fallback;
  const std::string& text = it->second;
  if (auto value = mg::wholeNumberIn(text, 0, max)) return value;
  error = std::string("--") + name + " takes a whole number up to " + std::to_string(max) + ", not \"" + text + "\"";
  return std::nullopt;
}

bool need(const Options& o, std::initializer_list<const char*> names, std::string& missing) {
  for (const char* n : names)
    if (!o.single.count(n)) {
      missing = std::string("--") + n + " is required";
      return false;
    }
  return true;
}

int runBuild(const Options& o) {
  std::string missing;
  if (!need(o, {"primera", "segunda", "as-of", "out"}, missing)) return fail(missing + "\n" + kUsage);
  const auto asOf = parseIsoMoment(o.single.at("as-of"));
  if (!asOf) return fail("--as-of must read YYYY-MM-DD HH:MM, not \"" + o.single.at("as-of") + "\"");
  std::vector<std::string> errors;
  const auto previous = seasonFiles(listOf(o, "previous-season"), errors);
  if (!errors.empty()) return printErrors(errors);
  JornadaRange range;
  if (o.single.count("jornadas")) {
    const auto parsed = parseJornadaRange(o.single.at("jornadas"));
    if (!parsed) return fail("--jornadas takes FIRST-LAST or one number, not \"" + o.single.at("jornadas") + "\"");
    range = *parsed;
  }
  BuildInput input{o.single.at("primera"), o.single.at("segunda"), previous, *asOf};
  const LoadOutcome loaded = loadSeason(input);
  for (const std::string& w : loaded.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
  if (!loaded.season) return printErrors(loaded.errors);
  const WriteOutcome written = writeSeasonDocuments(*loaded.season, o.single.at("out"), range);
  if (!written.errors.empty()) return printErrors(written.errors);
  std::printf("%zu jornadas in the season, %zu files in %s; current jornada %d (current.txt)\n",
              loaded.season->plan.jornadas.size(), written.files.size(), o.single.at("out").c_str(),
              written.currentJornada);
  return 0;
}

// "--set primera.shrinkMatches=8": a forecast setting other than its default,
// for trying settings against the seasons set aside for choosing them.
bool applySetting(ForecastSettings& settings, const std::string& text, std::string& error) {
  const auto dot = text.find('.');
  const auto eq = text.find('=');
  if (dot == std::string::npos || eq == std::string::npos || eq < dot) {
    error = "--set takes DIVISION.SETTING=VALUE, not \"" + text + "\"";
    return false;
  }
  const std::string division = text.substr(0, dot), key = text.substr(dot + 1, eq - dot - 1);
  ForecastParams* p = division == "primera" ? &settings.primera : division == "segunda" ? &settings.segunda : nullptr;
  const std::map<std::string, double ForecastParams::*> fields = {
      {"halfLifeDays", &ForecastParams::halfLifeDays},       {"shrinkMatches", &ForecastParams::shrinkMatches},
      {"lowScoreRho", &ForecastParams::lowScoreRho},         {"priorHomeGoals", &ForecastParams::priorHomeGoals},
      {"priorAwayGoals", &ForecastParams::priorAwayGoals},   {"priorLeagueMatches", &ForecastParams::priorLeagueMatches},
      {"carryKeep", &ForecastParams::carryKeep},             {"arrivingAttack", &ForecastParams::arrivingAttack},
      {"arrivingDefence", &ForecastParams::arrivingDefence}, {"newcomerAttack", &ForecastParams::newcomerAttack},
      {"newcomerDefence", &ForecastParams::newcomerDefence}, {"rateBlend", &ForecastParams::rateBlend},
      {"lastSeasonWeight", &ForecastParams::lastSeasonWeight}, {"ratingShare", &ForecastParams::ratingShare},
      {"ratingStep", &ForecastParams::ratingStep},           {"ratingMarginCap", &ForecastParams::ratingMarginCap},
      {"ratingHome", &ForecastParams::ratingHome},           {"ratingDrawBand", &ForecastParams::ratingDrawBand},
      {"ratingSlope", &ForecastParams::ratingSlope},         {"ratingKeep", &ForecastParams::ratingKeep},
      {"arrivingRating", &ForecastParams::arrivingRating},   {"newcomerRating", &ForecastParams::newcomerRating}};
  const auto field = fields.find(key);
  char* end = nullptr;
  const double value = std::strtod(text.c_str() + eq + 1, &end);
  if (!p || field == fields.end() || end == text.c_str() + eq + 1 || *end != '\0') {
    error = "unknown forecast setting \"" + text + "\"";
    return false;
  }
  p->*(field->second) = value;
  return true;
}

std::vector<ParseOutcome> parseAll(const std::vector<std::string>& files, std::vector<std::string>& errors) {
  std::vector<ParseOutcome> parsed;
  for (const std::string& f : files) {
    parsed.push_back(parseFixtureFile(f));
    errors.insert(errors.end(), parsed.back().errors.begin(), parsed.back().errors.end());
  }
  return parsed;
}

// Settings far from the chosen ones (no pseudo-matches, say) can leave the
// fit without one best answer; its figures then hang on where it started.
void warnUnsettled(const ScoreCard& card) {
  if (card.unsettledFits == 0) return;
  std::fprintf(stderr, "warning: %d of %d forecast fits stopped at the cap of %d rounds before settling\n",
               card.unsettledFits, card.fits, FitControl{}.maxRounds);
}

int runEvaluate(const Options& o) {
  std::string error;
  const auto fromMatchday = wholeNumber(o, "from-matchday", 5, 99, error);
  const auto heldOutYear = wholeNumber(o, "held-out-from", 9999, 9999, error);
  if (!fromMatchday || !heldOutYear) return fail(error);
  const int from = static_cast<int>(*fromMatchday);
  ForecastSettings settings;
  for (const std::string& s : listOf(o, "set"))
    if (!applySetting(settings, s, error)) return fail(error);
  std::vector<std::string> errors;

  if (o.lists.count("seasons")) {
    // Every season folder in the order of its seasons; each but the first is
    // forecast with the ones before it as history.
    std::vector<SeasonFiles> seasons;
    for (const std::string& dir : listOf(o, "seasons")) {
      if (!std::filesystem::exists(dir + "/1-liga.txt") || !std::filesystem::exists(dir + "/2-liga2.txt")) {
        std::fprintf(stderr, "%s: not a complete season (1-liga.txt and 2-liga2.txt); left out\n", dir.c_str());
        continue;
      }
      auto parsed = parseAll({dir + "/1-liga.txt", dir + "/2-liga2.txt"}, errors);
      if (!parsed[0].ok() || !parsed[1].ok()) continue;
      seasons.push_back({std::move(*parsed[0].league), std::move(*parsed[1].league)});
    }
    if (!errors.empty()) return printErrors(errors);
    std::stable_sort(seasons.begin(), seasons.end(), [](const SeasonFiles& a, const SeasonFiles& b) {
      return a.primera.seasonStartYear < b.primera.seasonStartYear;
    });
    const auto scores = evaluateSeasons(seasons, from, settings);
    std::printf("%s", scoreTable(scores, static_cast<int>(*heldOutYear), from).c_str());
    ScoreCard all;
    for (const SeasonScore& s : scores) all.add(s.both);
    warnUnsettled(all);
    return 0;
  }

  std::string missing;
  if (!need(o, {"primera", "segunda"}, missing)) return fail(missing + "\n" + kUsage);
  std::vector<std::string> files = {o.single.at("primera"), o.single.at("segunda")};
  for (const std::string& f : seasonFiles(listOf(o, "previous-season"), errors)) files.push_back(f);
  std::vector<ParseOutcome> parsed = parseAll(files, errors);
  if (!errors.empty()) return printErrors(errors);
  std::vector<const League*> history;
  for (std::size_t i = 2; i < parsed.size(); ++i) history.push_back(&*parsed[i].league);
  const League& primera = *parsed[0].league;
  const League& segunda = *parsed[1].league;
  const ScoreCard first = evaluateForecast(primera, history, from, settings);
  const ScoreCard second = evaluateForecast(segunda, history, from, settings);
  ScoreCard both = first;
  both.add(second);
  std::printf("from matchday %d; lower is better; baseline = the league's home/draw/away rates so far\n", from);
  std::printf("%s\n%s\n%s\n", describe("Primera", first).c_str(), describe("Segunda", second).c_str(),
              describe("Both", both).c_str());
  warnUnsettled(both);
  return 0;
}

// The two fixture files of a simulated season into a folder.
int writeSimulated(const SimulatedSeason& season, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return fail(dir.string() + ": cannot be created: " + ec.message());
  for (const auto& [name, league] : {std::pair{"1-liga.txt", &season.primera}, std::pair{"2-liga2.txt", &season.segunda}}) {
    std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
    f << writeFixtureText(*league);
    if (!f.flush()) return fail((dir / name).string() + ": cannot be written");
  }
  std::printf("wrote %s and %s\n", (dir / "1-liga.txt").c_str(), (dir / "2-liga2.txt").c_str());
  return 0;
}

int runSimulate(const Options& o) {
  std::string missing;
  const bool onFixtures = o.single.count("fixtures") > 0;
  if (!need(o, {"seed", "out"}, missing) || (!onFixtures && !need(o, {"start"}, missing)))
    return fail(missing + "\n" + kUsage);
  SimulationInput input;
  std::string error;
  const auto seed = wholeNumber(o, "seed", 0, UINT32_MAX, error);
  if (!seed) return fail(error);
  input.seed = static_cast<uint32_t>(*seed);
  if (o.single.count("results-until")) {
    const auto until = parseIsoMoment(o.single.at("results-until"));
    if (!until) return fail("--results-until must read YYYY-MM-DD HH:MM");
    input.resultsUntil = *until;
  }
  if (o.single.count("match-day")) {
    const auto at = parseIsoMoment(o.single.at("match-day"));
    if (!at) return fail("--match-day must read YYYY-MM-DD HH:MM");
    if (onFixtures || input.resultsUntil) return fail("--match-day goes with --start and without --results-until");
    input.matchDayAt = *at;
  }
  if (onFixtures && o.single.count("previous-out"))
    return fail("--previous-out goes with --start: a real season's history is the real seasons before it");
  SimulatedSeason season;
  std::optional<SimulatedSeason> previous;
  if (onFixtures) {
    // A real season's fixtures, its played matches given made-up scores.
    const ParseOutcome fixtures = parseFixtureFile(o.single.at("fixtures"));
    if (!fixtures.ok()) return printErrors(fixtures.errors);
    season = simulateOnFixtures(*fixtures.league, input);
  } else {
    const auto start = parseIsoDate(o.single.at("start"));
    if (!start) return fail("--start must read YYYY-MM-DD");
    input.startDay = *start;
    season = simulateSeason(input);
    if (o.single.count("previous-out")) previous = simulatePreviousSeason(input);
  }
  if (const int written = writeSimulated(season, o.single.at("out")); written != 0) return written;
  if (previous) return writeSimulated(*previous, o.single.at("previous-out"));
  return 0;
}

// What the app's readers take as meant, and with --figures also the
// builder's own figures (rows, sums, tables).
int runCheck(const Options& o) {
  if (o.positional.size() != 1) return fail(kUsage);
  FolderCheck result = checkSeasonFolder(o.positional[0]);
  if (o.single.count("figures")) {
    const auto figures = checkSeasonFigures(o.positional[0]);
    result.problems.insert(result.problems.end(), figures.begin(), figures.end());
  }
  for (const std::string& p : result.problems) std::printf("%s\n", p.c_str());
  std::printf("%d documents checked, %zu problems\n", result.documents, result.problems.size());
  return result.problems.empty() && result.documents > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return fail(kUsage);
  const std::string command = argv[1];
  const Options o = readOptions(argc, argv);
  if (!o.error.empty()) return fail(o.error);
  if (command == "build") return runBuild(o);
  if (command == "evaluate") return runEvaluate(o);
  if (command == "simulate") return runSimulate(o);
  if (command == "check") return runCheck(o);
  return fail("unknown command \"" + command + "\"\n" + kUsage);
}
