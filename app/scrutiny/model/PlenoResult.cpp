/*
 * Finds the pleno result of a jornada in the list that loadResultsList hands back. The kind that
 * comes with the list picks the reader, as the score is in a different field of each sort of
 * record. Both readers get record 15 from plenoRecord and leave the score text to plenoOfScore.
 */
#include "app/scrutiny/model/PlenoResult.h"

#include "app/scrutiny/model/JornadaResults.h"
#include "documents/MatchList.h"

namespace mg::app {

namespace {

constexpr int kLiveScoreField = 7;
constexpr int kPreviousResultField = 4;

// Record 15 of a list; like the results of rows 1 to 14 it is read even
// when the final "|" is missing.
std::optional<MatchRecord> plenoRecord(std::string_view list) {
  const auto pieces = listPieces(list);
  // Fifteen pieces are the least that will do, as record 15 is at index 14.
  if (pieces.size() < static_cast<std::size_t>(kPlenoRecord)) return std::nullopt;
  const std::string& piece = pieces[static_cast<std::size_t>(kPlenoRecord - 1)];
  if (piece.empty()) return std::nullopt;
  return MatchRecord(piece);
}

}  // namespace

std::optional<Pleno> plenoFromLive(std::string_view partidos) {
  const auto record = plenoRecord(partidos);
  // A match still being played gives nothing, even if its record already has a score.
  if (!record || !record->isFinishedForScrutiny()) return std::nullopt;
  return plenoOfScore(record->field(kLiveScoreField));
}

std::optional<Pleno> plenoFromPrevious(std::string_view ultima) {
  const auto record = plenoRecord(ultima);
  if (!record) return std::nullopt;
  return plenoOfScore(record->field(kPreviousResultField));
}

std::optional<Pleno> loadPlenoResult(const platform::Files& files, std::string_view number,
                                     const std::optional<std::string>& currentNumber) {
  const auto list = loadResultsList(files, number, currentNumber);
  if (!list) return std::nullopt;
  return list->kind == ResultsSource::Kind::Live ? plenoFromLive(list->list) : plenoFromPrevious(list->list);
}

}  // namespace mg::app
