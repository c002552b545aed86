#include "app/core/ObtainJornada.h"

#include <memory>
#include <string>

#include "app/core/Outcome.h"
#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"
#include "app/data/Requests.h"

namespace mg::app {

namespace {

ObtainedJornada missing(JornadaMissing why) { return ObtainedJornada{std::nullopt, JornadaFrom::Cache, why}; }

}  // namespace

RequestHandle obtainJornada(const platform::Files& files, const JornadaDownloader& download,
                            std::string_view number, ObtainOptions options,
                            std::function<void(ObtainedJornada)> done) {
  const auto file = jornadaFile(number);
  const auto request = jornadaRequest(number);
  if (!file || !request) {
    done(missing(JornadaMissing::NoSuchNumber));
    return {};
  }
  if (options.cacheFirst) {
    // A cached copy that does not read is as good as none: it is fetched anew.
    if (auto cached = loadJornadaFile(files, *file)) {
      done(ObtainedJornada{std::move(*cached), JornadaFrom::Cache, {}});
      return {};
    }
  }
  if (!options.online) {
    done(missing(JornadaMissing::Offline));
    return {};
  }
  auto shared = std::make_shared<std::function<void(ObtainedJornada)>>(std::move(done));
  OutcomeHandlers handlers;
  handlers.goOn = [&files, name = *file, shared](Outcome outcome) {
    const bool fresh = outcome == Outcome::Arrived;
    if (auto document = loadJornadaFile(files, name)) {
      (*shared)(ObtainedJornada{std::move(*document), fresh ? JornadaFrom::Download : JornadaFrom::CacheAfterFailure, {}});
      return;
    }
    (*shared)(missing(fresh ? JornadaMissing::ArrivedUnreadable : JornadaMissing::CacheUnreadable));
  };
  handlers.errorAlert = [shared] { (*shared)(missing(JornadaMissing::NotDownloaded)); };
  handlers.missingDocument = [shared] { (*shared)(missing(JornadaMissing::NoDocument)); };
  return download(*request, outcomePattern(files, *file, std::move(handlers)));
}

}  // namespace mg::app
