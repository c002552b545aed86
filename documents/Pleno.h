#pragma once
// The pleno al 15 as the documents give it: the goals of each team of match
// 15 in regular time, each "0", "1", "2" or "M" (three or more). The previous
// jornada's results, the live documents and the scrutinizer read it here.
#include <optional>
#include <string>
#include <string_view>

#include "common/wire/ColumnLine.h"

namespace mg::app {

// The two goal values of match 15, each '0', '1', '2' or 'M'.
struct Pleno {
  char home = '0';
  char away = '0';
  bool operator==(const Pleno&) const = default;
};

inline constexpr int kGoalValues = 4;  // 0, 1, 2, M
inline constexpr std::string_view kGoalValueChars = wire::kGoalChars;

// One team's goals as a pleno value: a whole number (blanks around it
// allowed; above 2 is "M") or "M" itself. Nothing for anything else.
std::optional<char> plenoValue(std::string_view goals);
// A score text "2-1", "3 - 0" or "M-1" as a pleno; nothing when it holds no
// "-" or either side is not a goal value.
std::optional<Pleno> plenoOfScore(std::string_view score);
// "2-M".
std::string plenoText(const Pleno& pleno);

}  // namespace mg::app
