#include "app/saved/EntryJornada.h"

#include "app/core/Outcome.h"
#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"
#include "app/data/Requests.h"
#include "app/saved/SavedTexts.h"

namespace mg::app {

RequestHandle obtainEntryJornada(AppContext& context, std::string_view number,
                                 std::function<void(EntryJornada)> done) {
  const platform::Files& files = context.services.files;
  const auto file = jornadaFile(number);
  const auto request = jornadaRequest(number);
  if (!file || !request) {
    // A number that names no jornada file cannot be read nor asked for.
    done(EntryJornada{std::nullopt, kEntryJornadaUnreadable});
    return {};
  }
  if (auto cached = loadJornadaFile(files, *file)) {
    done(EntryJornada{std::move(*cached), {}});
    return {};
  }
  auto shared = std::make_shared<std::function<void(EntryJornada)>>(std::move(done));
  OutcomeHandlers handlers;
  handlers.goOn = [&files, name = *file, shared](Outcome outcome) {
    if (auto document = loadJornadaFile(files, name)) {
      (*shared)(EntryJornada{std::move(*document), {}});
      return;
    }
    // After an error the file left is the one that did not read before.
    (*shared)(EntryJornada{std::nullopt, outcome == Outcome::CachedAfterError ? kEntryJornadaNotDownloaded
                                                                               : kEntryJornadaUnreadable});
  };
  handlers.errorAlert = [shared] { (*shared)(EntryJornada{std::nullopt, kEntryJornadaNotDownloaded}); };
  handlers.missingDocument = [shared] { (*shared)(EntryJornada{std::nullopt, kEntryJornadaNotDownloaded}); };
  return context.server.request(*request, outcomePattern(files, *file, std::move(handlers)));
}

}  // namespace mg::app
