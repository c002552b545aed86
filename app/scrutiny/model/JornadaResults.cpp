/*
 * Finds and parses the match results of a jornada from cached files, and formats results as text.
 * The current jornada is read from its live file; for any other number, the results come from the
 * "ultima" field of the jornada numbered one higher. resultsSource picks the file, loadResultsList
 * extracts the raw list together with its kind, and loadJornadaResults uses that kind to choose
 * the parser. A missing file or an unusable list comes back as nullopt, never as a set of open
 * rows.
 */
#include "app/scrutiny/model/JornadaResults.h"

#include <charconv>
#include <vector>

#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"
#include "common/Text.h"
#include "documents/LiveDocument.h"
#include "documents/MatchList.h"
#include "documents/MatchRecord.h"

namespace mg::app {

namespace {

// The server may pad fields with spaces; a sign that is empty once they are
// gone is taken as no result ("*"), so like any row without one it counts as
// a hit for every column and is drawn black in the detail.
std::string resultSign(std::string_view field) {
  std::string sign = removeSpaces(field);
  return sign.empty() ? std::string(kNoResult) : sign;
}

// The records of a list: its pieces, less the empty one after a final "|".
// A list that lacks only that last "|" keeps all its records.
std::vector<std::string> records(std::string_view list) {
  auto pieces = listPieces(list);
  // Only one empty piece is dropped, so an empty record elsewhere keeps its place and later rows
  // do not shift.
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace

ScrutinyResults noResults() {
  ScrutinyResults results;
  for (auto& slot : results.rows) slot = std::string(kNoResult);
  return results;
}

std::optional<ScrutinyResults> resultsFromLive(std::string_view partidos) {
  const auto pieces = records(partidos);
  // A short list is refused whole, since its missing rows would otherwise pass for open ones.
  // Records beyond the scored rows are ignored.
  if (pieces.size() < static_cast<std::size_t>(kScoredRows)) return std::nullopt;
  ScrutinyResults results = noResults();
  for (int row = 1; row <= kScoredRows; ++row) {
    const MatchRecord record(pieces[static_cast<std::size_t>(row - 1)]);
    // An unfinished match keeps the "*" set by noResults, whatever its field 8 holds.
    if (record.isFinishedForScrutiny()) results.row(row) = resultSign(record.field(8));
  }
  return results;
}

std::optional<ScrutinyResults> resultsFromPrevious(std::string_view ultima) {
  const auto pieces = records(ultima);
  if (pieces.size() < static_cast<std::size_t>(kScoredRows)) return std::nullopt;
  ScrutinyResults results = noResults();
  for (int row = 1; row <= kScoredRows; ++row) {
    const MatchRecord record(pieces[static_cast<std::size_t>(row - 1)]);
    // One record with too few fields rejects the whole list, unlike the live parser, where an
    // unfinished match just leaves its row open.
    if (record.fieldCount() < 4) return std::nullopt;
    results.row(row) = resultSign(record.field(4));
  }
  return results;
}

std::optional<ResultsSource> resultsSource(std::string_view number,
                                           const std::optional<std::string>& currentNumber) {
  if (!isJornadaNumber(number)) return std::nullopt;
  // With no current number known, every jornada takes the path below, through the next one's file.
  if (currentNumber && *currentNumber == number) {
    auto file = liveFile(number);
    if (!file) return std::nullopt;
    return ResultsSource{ResultsSource::Kind::Live, std::move(*file)};
  }
  int n = 0;
  // The results of jornada 41 are looked up in the file of jornada 42.
  std::from_chars(number.data(), number.data() + number.size(), n);
  auto file = jornadaFile(std::to_string(n + 1));
  if (!file) return std::nullopt;
  return ResultsSource{ResultsSource::Kind::NextJornada, std::move(*file)};
}

std::optional<std::string> currentJornadaNumber(const AppState& app, const platform::Files& files) {
  // The jornada held in memory wins over the cached file, which is read only when there is none.
  if (app.current) return app.current->jornada();
  if (const auto cached = loadJornadaFile(files, kCurrentJornadaFile)) return cached->jornada();
  return std::nullopt;
}

std::optional<ResultsList> loadResultsList(const platform::Files& files, std::string_view number,
                                           const std::optional<std::string>& currentNumber) {
  const auto source = resultsSource(number, currentNumber);
  if (!source) return std::nullopt;
  if (source->kind == ResultsSource::Kind::Live) {
    const auto document = loadLiveFile(files, source->file);
    if (!document) return std::nullopt;
    return ResultsList{source->kind, document->partidos()};
  }
  const auto document = loadJornadaFile(files, source->file);
  if (!document) return std::nullopt;
  auto ultima = document->field("ultima");
  if (!ultima) return std::nullopt;
  return ResultsList{source->kind, std::move(*ultima)};
}

std::optional<ScrutinyResults> loadJornadaResults(const platform::Files& files, std::string_view number,
                                                  const std::optional<std::string>& currentNumber) {
  const auto list = loadResultsList(files, number, currentNumber);
  if (!list) return std::nullopt;
  // The two lists have different layouts, the sign being in field 8 of a live record but field 4
  // of an "ultima" one, so the kind must travel with the text.
  return list->kind == ResultsSource::Kind::Live ? resultsFromLive(list->list) : resultsFromPrevious(list->list);
}

// A row 1 with result X gives the line "1. X"; open rows show their "*".
std::string resultsText(std::string_view number, const ScrutinyResults& results) {
  std::string text = "J: ";
  text += number;
  text += "\n\n";
  for (int row = 1; row <= kScoredRows; ++row) {
    text += std::to_string(row);
    text += ". ";
    text += results.row(row);
    text += "\n";
  }
  return text;
}

// Bare signs, one a line, without the heading and row numbers that resultsText writes.
std::string initialResultsText() {
  std::string text;
  for (int row = 1; row <= kScoredRows; ++row) text += std::string(kNoResult) + "\n";
  return text;
}

}  // namespace mg::app
