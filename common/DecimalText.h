#pragma once
// Decimal numbers as texts, the same on every build: the C locale's "." and
// printf's general format whatever the process's locale, and without
// std::from_chars / std::to_chars for double, which not every standard
// library (emscripten's libc++) has.
#include <optional>
#include <string>
#include <string_view>

namespace mg {

// The number that the whole text is ("12", "0.5", "1e3", "-2.25"), correctly
// rounded; nothing for an empty text, for anything around the number, and for
// an infinite or NaN result.
std::optional<double> readDecimal(std::string_view text);

// The value as printf's "%.*g" writes it in the C locale ("3", "0.75",
// "1.5e+20"); precision from 1 to 17.
std::string writeGeneral(double value, int precision);

}  // namespace mg
