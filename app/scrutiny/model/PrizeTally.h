#pragma once
// The prize categories of a scrutiny: how many columns of the file fall in
// each of the Especial and the 1ª to 5ª. The 1ª to 5ª come from the counts of
// 14 down to 10 hits; the Especial from the columns with 14 hits whose
// characters 15 and 16 equal the pleno result. Especial winners are counted
// in the 1ª too, whose prize they also collect.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "app/core/PrizeNames.h"
#include "app/scrutiny/model/HitTally.h"

namespace mg::app {

// The category a column line reaches against the results and the pleno
// result (nothing when it is not known): its hits as the scrutiny counts
// them, and for 14 hits whether its characters 15 and 16 equal the pleno.
std::optional<PrizeCategory> lineCategory(std::string_view line, const ScrutinyResults& results,
                                          const std::optional<Pleno>& pleno);

// Whether a column line's characters 15 and 16 are the pleno result.
bool plenoRight(std::string_view line, const Pleno& pleno);

struct PrizeTally {
  std::array<std::size_t, kPrizeCategoryCount> columns{};
  // The pleno result the Especial was counted with; nothing when it is not
  // known, and then the Especial count means nothing.
  std::optional<Pleno> pleno;

  std::size_t count(PrizeCategory category) const {
    return columns[static_cast<std::size_t>(categoryIndex(category))];
  }
  bool especialKnown() const { return pleno.has_value(); }
};

// The categories the counts of hits give, the Especial left at 0 (it needs
// the lines themselves: EspecialCount).
PrizeTally prizesButEspecial(const HitTally& tally, const std::optional<Pleno>& pleno);

// From the tally of `file` against `results`. The lines with 14 hits are
// read back where the tally's kept hits list them, and found by one more
// pass over the file where they do not (EspecialCount).
PrizeTally tallyPrizes(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                       const std::optional<Pleno>& pleno);

}  // namespace mg::app
