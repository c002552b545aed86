#include "app/scrutiny/DetailSigns.h"

namespace mg::app {

SignMark signMark(char sign, const std::string& slot) {
  if (slot == kNoResult) return SignMark::NoResult;
  return slot.size() == 1 && slot[0] == sign ? SignMark::Hit : SignMark::Miss;
}

std::vector<DetailSign> detailSigns(std::string_view line, const ScrutinyResults& results) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<DetailSign> signs;
  const std::size_t shown = std::min(line.size(), static_cast<std::size_t>(kDetailSigns));
  signs.reserve(shown);
  for (std::size_t i = 0; i < shown; ++i) {
    const char c = line[i];
    const bool printable = c >= 0x20 && c < 0x7f;
    const int position = static_cast<int>(i) + 1;
    signs.push_back(DetailSign{position, printable ? std::string(1, c) : std::string("?"),
                               signMark(c, results.row(position))});
  }
  return signs;
}

}  // namespace mg::app
