#include "app/data/CacheFiles.h"

#include "app/data/Requests.h"
#include "common/Text.h"

namespace mg::app {

namespace {

std::optional<std::string> numbered(std::string_view head, std::string_view number,
                                    std::string_view tail) {
  if (!mg::isJornadaNumber(number)) return std::nullopt;
  std::string name(head);
  name += number;
  name += tail;
  return name;
}

}  // namespace

std::optional<std::string> jornadaFile(std::string_view number) {
  return numbered("mg", number, ".json");
}

std::optional<std::string> liveFile(std::string_view number) {
  return numbered("live", number, ".json");
}

std::optional<std::string> columnFile(std::string_view number) {
  return numbered("Marcagoles", number, ".txt");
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
