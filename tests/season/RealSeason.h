#pragma once
// Access to the real 2023/24 season files kept beside the repository. Tests
// that need them skip when they are not there.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace mg::season::testing {

inline std::string realSeasonDir() {
  if (const char* env = std::getenv("MG_SEASON_DATA_DIR")) return env;
#ifdef MG_SEASON_DATA_DIR
  return MG_SEASON_DATA_DIR;
#else
  return {};
#endif
}

inline std::string realFile(const char* name) { return realSeasonDir() + "/" + name; }

inline bool realSeasonPresent() {
  const std::string dir = realSeasonDir();
  return !dir.empty() && std::filesystem::exists(dir + "/1-liga.txt") && std::filesystem::exists(dir + "/2-liga2.txt");
}

}  // namespace mg::season::testing

#define MG_REQUIRE_REAL_SEASON()                                                   \
  do {                                                                             \
    if (!::mg::season::testing::realSeasonPresent())                               \
      GTEST_SKIP() << "real season files not found at " << ::mg::season::testing::realSeasonDir(); \
  } while (0)
