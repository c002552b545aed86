#pragma once
// Writes a league back in the fixture text format that the parser reads.
#include <string>

#include "season/Fixture.h"

namespace mg::season {

std::string writeFixtureText(const League& league);

}  // namespace mg::season
