#pragma once
// The real season a ctest case names (MG_SEASON_UNDER_TEST inside
// MG_SEASON_DATA_ROOT), with every complete season before it as history and
// as of the morning after its last Primera match.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "season/SeasonBuilder.h"

namespace mg::season::testing {

struct RealSeasonUnderTest {
  std::filesystem::path root;
  std::string name;   // the folder's name
  std::string label;  // "2012-13"
  std::vector<std::string> earlier;  // folders of the seasons before, oldest first
  BuildInput input;
  std::vector<std::string> errors;
};

inline std::string envText(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

inline bool completeSeason(const std::filesystem::path& dir) {
  return std::filesystem::exists(dir / "1-liga.txt") && std::filesystem::exists(dir / "2-liga2.txt");
}

// Nothing to test (empty name) when no complete season is named.
inline RealSeasonUnderTest realSeasonUnderTest() {
  namespace fs = std::filesystem;
  RealSeasonUnderTest s;
  s.root = envText("MG_SEASON_DATA_ROOT");
  s.name = envText("MG_SEASON_UNDER_TEST");
  if (s.root.empty() || s.name.empty() || !completeSeason(s.root / s.name)) {
    s.name.clear();
    return s;
  }
  s.label = s.name.substr(s.name.size() - 7);
  for (const auto& entry : fs::directory_iterator(s.root))
    if (entry.is_directory() && completeSeason(entry.path()) && entry.path().filename().string() < s.name)
      s.earlier.push_back(entry.path().string());
  std::sort(s.earlier.begin(), s.earlier.end());
  s.input.primeraFile = (s.root / s.name / "1-liga.txt").string();
  s.input.segundaFile = (s.root / s.name / "2-liga2.txt").string();
  s.input.previousSeasonFiles = seasonFiles(s.earlier, s.errors);
  if (!s.errors.empty()) return s;
  const LoadOutcome probe = loadSeason(s.input);
  if (!probe.season) {
    s.errors = probe.errors;
    return s;
  }
  for (const Match& m : probe.season->primera.matches) s.input.asOf = std::max(s.input.asOf, (m.day + 1) * kMinutesPerDay);
  return s;
}

}  // namespace mg::season::testing
