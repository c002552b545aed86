#pragma once
// Reads built documents back the way the app reads them (the app's own
// document and information-tab readers) and reports every field whose
// pieces or counts the screens would not take as meant.
#include <string>
#include <string_view>
#include <vector>

namespace mg::season {

struct CheckShape {
  int primeraClubs = 20;
  int segundaClubs = 22;
};

// Each returns the problems found, "" prefixes naming the field; empty when all is well.
std::vector<std::string> checkJornadaDocumentText(std::string_view text, const CheckShape& shape = {});
std::vector<std::string> checkJornadaLiveText(std::string_view text);
std::vector<std::string> checkTodayLiveText(std::string_view text);

// Every document of a built folder: mg*.json, live*.json, live.json, current.*.
struct FolderCheck {
  int documents = 0;
  std::vector<std::string> problems;  // "file: problem"
};
FolderCheck checkSeasonFolder(const std::string& dir, const CheckShape& shape = {});

}  // namespace mg::season
