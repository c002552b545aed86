#include "app/data/CacheFiles.h"

#include "app/data/Requests.h"
#include "common/Text.h"

namespace mg::app {

namespace {

std::optional<std::string> fileOf(DocumentKind kind, std::string_view number) {
  const auto name = numberedDocument(kind, number);
  if (!name) return std::nullopt;
  return documentFile(*name);
}

}  // namespace

std::optional<std::string> jornadaFile(std::string_view number) { return fileOf(DocumentKind::Jornada, number); }

std::optional<std::string> liveFile(std::string_view number) { return fileOf(DocumentKind::JornadaLive, number); }

// Not a document of the server but the user's copy of a jornada's columns.
std::optional<std::string> columnFile(std::string_view number) {
  if (!mg::isJornadaNumber(number)) return std::nullopt;
  return "Marcagoles" + std::string(number) + ".txt";
}

std::optional<std::string> cacheFileFor(std::string_view code, std::string_view argument) {
  if (code == kCodeCurrent && argument == kNoArgument) return std::string(kCurrentJornadaFile);
  if (code == kCodeJornada) return jornadaFile(argument);
  if (code == kCodeLive && argument == kTodayArgument) return std::string(kTodayLiveFile);
  if (code == kCodeLive) return liveFile(argument);
  if (code == kCodeBetTypeTable && argument == kNoArgument) return std::string(kBetTypeTableFile);
  return std::nullopt;
}

}  // namespace mg::app
