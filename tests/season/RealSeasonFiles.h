#pragma once
// Several real seasons, both divisions each, read from the folders beside the
// one RealSeason.h names. Empty when any of them is missing or unreadable.
#include <filesystem>
#include <vector>

#include "RealSeason.h"
#include "season/FixtureParser.h"
#include "season/ForecastEvaluation.h"

namespace mg::season::testing {

inline std::vector<SeasonFiles> realSeasons(const std::vector<const char*>& names) {
  std::vector<SeasonFiles> seasons;
  for (const char* name : names) {
    const std::filesystem::path dir = std::filesystem::path(realSeasonDir()).parent_path() / name;
    if (!std::filesystem::exists(dir / "1-liga.txt") || !std::filesystem::exists(dir / "2-liga2.txt")) return {};
    ParseOutcome p = parseFixtureFile((dir / "1-liga.txt").string());
    ParseOutcome s = parseFixtureFile((dir / "2-liga2.txt").string());
    if (!p.ok() || !s.ok()) return {};
    seasons.push_back({std::move(*p.league), std::move(*s.league)});
  }
  return seasons;
}

// Both divisions of a season, as the history of a later one.
inline std::vector<const League*> bothDivisions(const SeasonFiles& season) {
  return {&season.primera, &season.segunda};
}

}  // namespace mg::season::testing

// The pair the forecast fit's tests read, into `seasons`: 2021-22, the
// history, then 2023-24, the season forecast. Skips the test when either is
// missing.
#define MG_REQUIRE_SEASON_WITH_HISTORY(seasons)                                                          \
  MG_REQUIRE_REAL_SEASON();                                                                              \
  const auto seasons =                                                                                   \
      ::mg::season::testing::realSeasons({"openfootball-espana-2021-22", "openfootball-espana-2023-24"}); \
  if (seasons.empty()) GTEST_SKIP() << "no 2021-22 season beside " << ::mg::season::testing::realSeasonDir()
