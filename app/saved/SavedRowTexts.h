#pragma once
// The texts of one row of the saved list.
#include <string>
#include <string_view>

#include "app/core/SavedQuiniela.h"

namespace mg::app {

// The bet type as the list words it, which differs from the coupon header:
// "Método directo" for "SM"; "Reducida al 12 de 4T 0D" for "R-12-4-0-...";
// "Condicionada al ..." in the same form for "C"; "" for anything else. A
// code of ours that looks like an official one adds its columns:
// "Reducida al 12 de 0T 11D (44)".
std::string savedRowBetText(std::string_view choosen);
// The same for an entry, with " · con filtros" after a direct bet whose
// filters are on.
std::string savedRowBetText(const SavedQuiniela& entry);

// "Jornada " + number, a line break, the date.
std::string savedRowJornadaText(const SavedQuiniela& entry);

}  // namespace mg::app
