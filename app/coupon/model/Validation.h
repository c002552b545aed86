#pragma once
// The coupon's checks (validateQuin): completeness of every row and, for a
// reduced bet, the rows chosen for the reduction.
#include <optional>
#include <string>

#include "app/core/AppState.h"

namespace mg::app {

struct CheckResult {
  bool ok = false;
  std::string message;  // empty when ok
  bool operator==(const CheckResult&) const = default;
};

// Shown for a code the checks and the price cannot work with (unknown kind,
// too few parts, parts 3 to 5 that do not read as numbers, or no code).
inline constexpr std::string_view kUnreadableCodeMessage =
    "Tipo de jugada no válido, elija otro en 'Añadir'";
inline constexpr std::string_view kTooManyReducedMessage =
    "Ha seleccionado demasiados partidos 'R'";

// Nothing (skipped) when AddJorEdit is "si" and the jornada is not open;
// otherwise the first finding, in this order: the first unmarked match row,
// an unmarked row 15 or 16, an unreadable code, and for "R" the reduction.
std::optional<CheckResult> validateQuin(const AppState& app);

}  // namespace mg::app
