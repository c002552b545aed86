#pragma once
// Reads a division's fixture text: a "= title" line naming the season, "#"
// comments, "Matchday N" sections, day lines such as "Sat Aug 12" and match
// lines "[HH:MM] Home  1-2 (0-0)  Away" (no score for a match to come).
// A file either reads whole or not at all: every unreadable line is reported
// with its file name and line number, and no league is returned then.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/Fixture.h"

namespace mg::season {

struct ParseOutcome {
  std::optional<League> league;
  std::vector<std::string> errors;  // "FILE:LINE: message"
  bool ok() const { return league.has_value(); }
};

ParseOutcome parseFixtureText(std::string_view text, const std::string& sourceName);
ParseOutcome parseFixtureFile(const std::string& path);

}  // namespace mg::season
