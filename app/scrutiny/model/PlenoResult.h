#pragma once
// The result of the pleno al 15 of a jornada, read from the same documents
// as its other results (JornadaResults.h): for the current jornada record 15
// of its live document, once that match is finished; for any other jornada
// N record 15 of `ultima` in the document of N + 1, whose field 4 is the
// score ("2-1"; "M" or any number above 2 counts as "M").
#include <optional>
#include <string>
#include <string_view>

#include "app/core/PrizeNames.h"
#include "platform/Files.h"

namespace mg::app {

inline constexpr int kPlenoRecord = 15;

// Field 7 of live record 15, when that record is a finished match (an inner
// field exactly "Fin").
std::optional<Pleno> plenoFromLive(std::string_view partidos);
// Field 4 of record 15 of `ultima`.
std::optional<Pleno> plenoFromPrevious(std::string_view ultima);

// Nothing when the document is missing or unusable, or when it does not
// tell the pleno yet.
std::optional<Pleno> loadPlenoResult(const platform::Files& files, std::string_view number,
                                     const std::optional<std::string>& currentNumber);

}  // namespace mg::app
