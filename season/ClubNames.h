#pragma once
// The fixture files carry full club names ("Real Sociedad de Fútbol"); the
// documents show the short names that the app's narrow columns can hold.
#include <string>
#include <string_view>

namespace mg::season {

std::string shortClubName(std::string_view fullName);

}  // namespace mg::season
