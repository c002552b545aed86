/*
 * Builds the Spanish texts for the prize counts and the pleno result from a finished PrizeTally.
 */
#include "app/scrutiny/model/PrizeTexts.h"

namespace mg::app {

std::string prizeCountText(const PrizeTally& tally, PrizeCategory category) {
  // Without a pleno the Especial count is just its initial 0, which would read as no winners.
  if (category == PrizeCategory::Especial && !tally.especialKnown()) return std::string(kPlenoUnknown);
  return std::to_string(tally.count(category));
}

std::string plenoLineText(const PrizeTally& tally) {
  return "Pleno al 15: " + (tally.pleno ? plenoText(*tally.pleno) : std::string("sin resultado"));
}

std::string prizeOutputLine(const PrizeTally& tally, PrizeCategory category) {
  std::string line(categoryName(category));
  // The Especial takes 14 hits too, so that number would not tell it from the 1ª.
  if (category != PrizeCategory::Especial) line += " (" + std::to_string(categoryHits(category)) + " aciertos)";
  return line + ": " + prizeCountText(tally, category);
}

}  // namespace mg::app
