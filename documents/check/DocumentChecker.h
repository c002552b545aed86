#pragma once
// The one check of the data server's documents: each is read through the
// app's own readers (documents/, documents/tabs) and passes exactly when those
// readers take every part of it as meant. A document they refuse, or one
// whose entries they would drop, shift or read as something else, is
// reported; anything they read as meant passes, whatever its figures. The
// server's import and `marcagoles-season check` both use it; the builder's
// own figures are checked apart (season/check/BuiltFigures.h).
#include <string>
#include <string_view>
#include <vector>

namespace mg::season {

// Each returns the problems found, "" prefixes naming the field; empty when all is well.
std::vector<std::string> checkJornadaDocumentText(std::string_view text);
std::vector<std::string> checkJornadaLiveText(std::string_view text);
std::vector<std::string> checkTodayLiveText(std::string_view text);

// Every document of a built folder: mg*.json, live*.json, live.json,
// current.json and current.txt. The jornadas may be any run of numbers, but
// one without a gap, each with its live document.
struct FolderCheck {
  int documents = 0;
  std::vector<std::string> problems;  // "file: problem"
};
FolderCheck checkSeasonFolder(const std::string& dir);

}  // namespace mg::season
