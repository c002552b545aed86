#include "app/core/ObtainDocument.h"

#include "app/core/Storage.h"
#include "app/data/Requests.h"

namespace mg::app {

RequestHandle obtainJornada(const platform::Files& files, const Downloader& download, std::string_view number,
                            ObtainOptions options, std::function<void(ObtainedJornada)> done) {
  const auto request = jornadaRequest(number);
  if (!request) {
    done(ObtainedJornada{std::nullopt, DocumentFrom::Cache, DocumentMissing::NoSuchNumber});
    return {};
  }
  return obtainDocument<JornadaDocument>(files, download, *request, &loadJornadaFile, options, std::move(done));
}

}  // namespace mg::app
