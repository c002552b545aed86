#include "app/core/Outcome.h"

namespace mg::app {

bool refusedByServer(const platform::DownloadEvent& event) {
  return event.status >= 400 && event.status < 500;
}

std::optional<Outcome> classifyOutcome(const platform::DownloadEvent& event, bool targetExists) {
  // The server answering "no such document" is not a failed download: the
  // handler takes the path of an answer that left no document, whatever
  // copy an earlier run cached (which stays on disk).
  if (!event.ended()) return std::nullopt;
  if (event.failed() && refusedByServer(event)) return Outcome::EndedWithoutFile;
  if (event.failed()) return targetExists ? Outcome::CachedAfterError : Outcome::FailedWithoutCache;
  return targetExists ? Outcome::Arrived : Outcome::EndedWithoutFile;
}

platform::DownloadListener outcomePattern(const platform::Files& files, std::string targetFile,
                                          OutcomeHandlers handlers) {
  return [&files, file = std::move(targetFile),
          handlers = std::move(handlers)](const platform::DownloadEvent& event) {
    if (!event.ended()) return;
    const auto outcome = classifyOutcome(event, files.exists(platform::Folder::Documents, file));
    switch (*outcome) {
      case Outcome::Arrived:
      case Outcome::CachedAfterError:
        if (handlers.goOn) handlers.goOn(*outcome);
        break;
      case Outcome::FailedWithoutCache:
        if (handlers.errorAlert) handlers.errorAlert();
        break;
      case Outcome::EndedWithoutFile:
        if (handlers.missingDocument) handlers.missingDocument();
        break;
    }
  };
}

}  // namespace mg::app
