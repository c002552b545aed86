#pragma once
// Readers of the analysis tab: the three rankings of five (los5mas) and the
// three conditions of each (los5cond). The tab's 18-row plan is the screen's
// (app/info/model/TabLayout.h).
#include <string>
#include <string_view>

namespace mg::app {

// Field 1 of a ranking entry trimmed and cut to the match number: its first
// byte when the trimmed text is five bytes long, else its first two; one
// leading space below 10.
std::string los5masNumber(std::string_view field1);
// Fields 2 and 3: trimmed, inner spaces kept.
std::string los5masText(std::string_view field);
// A condition field as it stands; a one-byte text gets one leading space.
std::string conditionText(std::string_view field);

}  // namespace mg::app
