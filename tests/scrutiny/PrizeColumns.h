#pragma once
// A column file with known winners in every prize category against the
// results kPrizeSigns and the pleno 2-M.
#include <string>

#include "app/scrutiny/model/JornadaResults.h"

namespace mg::app::testing {

inline const std::string kPrizeSigns = "1X21X21X21X21X";

inline ScrutinyResults resultsOf(const std::string& signs) {
  ScrutinyResults results = noResults();
  for (int row = 1; row <= kScoredRows; ++row) results.row(row) = std::string(1, signs[static_cast<std::size_t>(row - 1)]);
  return results;
}

// The line of the results with the first `misses` signs turned wrong.
inline std::string missing(int misses, const std::string& pleno) {
  std::string line = kPrizeSigns;
  for (int i = 0; i < misses; ++i) line[static_cast<std::size_t>(i)] = line[static_cast<std::size_t>(i)] == '1' ? '2' : '1';
  return line + pleno;
}

// Especial 2 (and so 1ª 4), 2ª 1, 3ª 2, 4ª 1, 5ª 1 with the pleno 2-M.
inline const std::string kPrizeColumnFile = missing(0, "2M") + "\n" +    // Especial (and 1ª)
                                            missing(0, "2M") + "\r\n" +  // Especial: the carriage return is after character 16
                                            missing(0, "01") + "\n" +    // 1ª
                                            missing(0, "") + "\n" +      // 1ª: no pleno characters
                                            missing(1, "2M") + "\n" +    // 2ª
                                            missing(2, "2M") + "\n" + missing(2, "00") + "\n" +  // 3ª twice
                                            missing(3, "00") + "\n" +    // 4ª
                                            missing(4, "00") + "\n" +    // 5ª
                                            missing(6, "2M") + "\n" +    // nothing
                                            "\n";                        // a blank line: nothing

}  // namespace mg::app::testing
