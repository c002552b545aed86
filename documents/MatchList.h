#pragma once
// The "|"-terminated lists of the server documents: every entry, the last one
// included, is followed by "|", so splitting gives one piece more than entries.
#include <string>
#include <string_view>
#include <vector>

#include "documents/MatchRecord.h"

namespace mg::app {

// Every piece of the list split at "|", the empty one after the last "|" too.
std::vector<std::string> listPieces(std::string_view list);

// The entries: the pieces less the last one (which is empty in a well-formed
// list). A list without a final "|" thus loses its last entry, as the screens
// that draw "pieces less one" rows do.
std::vector<std::string> listEntries(std::string_view list);

// Fifteen records and the empty piece behind them: at least 16 pieces.
constexpr int kCompleteMatchListPieces = 16;
bool isCompleteMatchList(std::string_view list);

// The forecast standing in for live records that carry no data yet: when the
// first live record has fewer than four fields, the forecast list with four
// empty fields added to each record (";;;;" before every "|"); otherwise the
// live list itself.
std::string forecastFallback(std::string_view liveList, std::string_view analisis);
bool needsForecastFallback(std::string_view liveList);

// Records of a list, in coupon-row order (record k is row k).
std::vector<MatchRecord> matchRecords(std::string_view list);

}  // namespace mg::app
