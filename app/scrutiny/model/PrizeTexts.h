#pragma once
// What the prize band of the scrutinizer says.
#include <string>
#include <string_view>

#include "app/scrutiny/model/PrizeTally.h"

namespace mg::app {

inline constexpr std::string_view kPrizeBandTitle = "Premios";
inline constexpr std::string_view kPrizeSheetTitle = "Premios del escrutinio";
inline constexpr std::string_view kPrizeSheetButton = "Ver premios";
inline constexpr std::string_view kPlenoUnknown = "sin pleno";
inline constexpr std::string_view kNoResultsYet = "Sin resultados todavía";

// The number of columns in the category; for the Especial without a known
// pleno result, "sin pleno".
std::string prizeCountText(const PrizeTally& tally, PrizeCategory category);
// "Pleno al 15: 2-M", or "Pleno al 15: sin resultado".
std::string plenoLineText(const PrizeTally& tally);
// The line of a category in the program's output: "Especial: 1",
// "1ª (14 aciertos): 3", "Especial: sin pleno".
std::string prizeOutputLine(const PrizeTally& tally, PrizeCategory category);

}  // namespace mg::app
