#pragma once
// The results a scrutiny compares columns with: 16 texts laid out like a
// Prediction, slot i the sign of coupon row i ("1", "X", "2") or "*" when
// row i has no result. Only rows 1 to 14 ever get a result.
//
// The results of the current jornada come from its cached live document (a
// row has a result once its match is finished); those of any other jornada N
// from the previous-jornada list `ultima` of the cached document of N + 1.
#include <optional>
#include <string>
#include <string_view>

#include "app/core/AppState.h"
#include "app/core/Prediction.h"
#include "platform/Files.h"

namespace mg::app {

using ScrutinyResults = Prediction;

inline constexpr std::string_view kNoResult = "*";
inline constexpr int kScoredRows = kMatchRows;

// Every slot "*", as on a screen where no jornada has been chosen.
ScrutinyResults noResults();

// Rows 1 to 14 from the match-record list of a live document: a record with
// an inner field exactly "Fin" gives its field 8, any other record "*".
// Nothing when the list holds fewer than fourteen records.
std::optional<ScrutinyResults> resultsFromLive(std::string_view partidos);

// Rows 1 to 14 from `ultima` of the following jornada's document: field 4 of
// each record. Nothing when fewer than fourteen records with a fourth field
// are there.
std::optional<ScrutinyResults> resultsFromPrevious(std::string_view ultima);

// Where the results of a jornada are read.
struct ResultsSource {
  enum class Kind { Live, NextJornada };
  Kind kind;
  std::string file;  // documents-folder file
};
// Nothing for a number that is not a jornada number, or for jornada 90 when
// it is not the current one (there is no jornada 91).
std::optional<ResultsSource> resultsSource(std::string_view number,
                                           const std::optional<std::string>& currentNumber);

// The number of the current jornada: that of `current`, or, while the menu has
// not loaded it yet, that of the cached current.json.
std::optional<std::string> currentJornadaNumber(const AppState& app, const platform::Files& files);

// The list the results of jornada `number` are read from: `partidos` of the
// live document, or `ultima` of the next jornada's document. Nothing when
// the document is missing, does not decode, or lacks the list.
struct ResultsList {
  ResultsSource::Kind kind;
  std::string list;
};
std::optional<ResultsList> loadResultsList(const platform::Files& files, std::string_view number,
                                           const std::optional<std::string>& currentNumber);

// The results of jornada `number`, read from the documents folder; nothing
// when the document needed is missing, does not decode, or lacks its list or
// fourteen records in it.
std::optional<ScrutinyResults> loadJornadaResults(const platform::Files& files, std::string_view number,
                                                  const std::optional<std::string>& currentNumber);

// "J: " + number, two line breaks, then "i. " + result and a line break for
// each row 1 to 14.
std::string resultsText(std::string_view number, const ScrutinyResults& results);
// Before a jornada is chosen: fourteen lines of "*".
std::string initialResultsText();

}  // namespace mg::app
