#pragma once
// The two header lines of the coupon.
#include <optional>
#include <string>
#include <string_view>

#include "app/core/Prediction.h"

namespace mg::app {

// "[Reducida al 12 4t/0d]", "[Condicionada al ...]", "[Método Directo]";
// "[]" for "sd-sd", an unlisted kind, or no code (pass choosen.value_or("")).
// A code of ours that an official one's words would describe alike adds its
// columns: "[Reducida al 12 0t/11d (44)]" (lookAlikeSuffix).
std::string betTypeText(std::string_view code);

// " (44)" for a code of ours with the head of an official one (its number of
// columns tells the two apart); "" for every other code.
std::string lookAlikeSuffix(std::string_view code);

// "[JUGADA]: " without a name, else "[" + name + "]: ", then
// triples " Triples / " doubles " Dobles".
std::string headerText(const std::optional<std::string>& nombre, const Prediction& prediction);

}  // namespace mg::app
