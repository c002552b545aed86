#include "documents/MatchList.h"

#include "common/Text.h"

namespace mg::app {

std::vector<std::string> listPieces(std::string_view list) { return mg::split(list, '|'); }

std::vector<std::string> listEntries(std::string_view list) {
  auto pieces = listPieces(list);
  pieces.pop_back();  // split always yields at least one piece
  return pieces;
}

bool isCompleteMatchList(std::string_view list) {
  return listPieces(list).size() >= static_cast<std::size_t>(kCompleteMatchListPieces);
}

bool needsForecastFallback(std::string_view liveList) {
  const auto pieces = listPieces(liveList);
  return mg::split(pieces.front(), ';').size() < 4;
}

std::string forecastFallback(std::string_view liveList, std::string_view analisis) {
  if (!needsForecastFallback(liveList)) return std::string(liveList);
  std::string out;
  out.reserve(analisis.size() + 64);
  for (char c : analisis) {
    if (c == '|') out += ";;;;";
    out += c;
  }
  return out;
}

std::vector<MatchRecord> matchRecords(std::string_view list) {
  std::vector<MatchRecord> records;
  for (const auto& entry : listEntries(list)) records.emplace_back(entry);
  return records;
}

}  // namespace mg::app
