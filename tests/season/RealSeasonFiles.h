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

}  // namespace mg::season::testing
