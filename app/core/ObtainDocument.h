#pragma once
// The one way a screen gets a document of the data server: the cached copy
// when it reads (unless asked to download first), else downloaded into that
// file, the cached copy serving when the download fails. It ends in one
// value; each screen turns a missing document into its own alert.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/Outcome.h"
#include "app/core/Request.h"
#include "documents/JornadaDocument.h"
#include "platform/Files.h"

namespace mg::app {

enum class DocumentMissing {
  NoSuchNumber,       // the number names no file: nothing to read or ask for
  Offline,            // no readable copy, and no connectivity to ask
  NotDownloaded,      // the download failed, and no copy was cached
  CacheUnreadable,    // the download failed, and the cached copy does not read
  NoDocument,         // the server has no such document (refused, or left no file)
  ArrivedUnreadable,  // the downloaded document does not read
};

enum class DocumentFrom {
  Cache,              // read before any download
  Download,           // downloaded just now
  CacheAfterFailure,  // the download failed; an earlier copy serves
};

template <class Document>
struct Obtained {
  std::optional<Document> document;
  DocumentFrom from = DocumentFrom::Cache;                  // with a document
  DocumentMissing missing = DocumentMissing::NoSuchNumber;  // without one
};

struct ObtainOptions {
  bool cacheFirst = true;  // a readable cached copy answers at once
  bool online = true;      // false: no download is asked for
};

// Sends a request and hands back its handle: the caller says whose work the
// download is (the screen's, the App's, after a delay).
using Downloader = std::function<RequestHandle(const RequestPlan&, platform::DownloadListener)>;

// The Downloader that sends at once through `sender` (the DataServerClient,
// or a WorkScope that cancels with its owner); sender outlives it.
template <class Sender>
Downloader downloadsThrough(Sender& sender) {
  return [&sender](const RequestPlan& plan, platform::DownloadListener listener) {
    return sender.request(plan, std::move(listener));
  };
}

template <class Document>
using DocumentReader = std::optional<Document> (*)(const platform::Files&, std::string_view file);

// Calls done at once when the answer needs no download, else when the
// download ends; the returned handle cancels it (done then never runs).
template <class Document>
RequestHandle obtainDocument(const platform::Files& files, const Downloader& download, const RequestPlan& plan,
                             DocumentReader<Document> read, ObtainOptions options,
                             std::function<void(Obtained<Document>)> done) {
  using Result = Obtained<Document>;
  auto missing = [](DocumentMissing why) { return Result{std::nullopt, DocumentFrom::Cache, why}; };
  if (options.cacheFirst) {
    // A cached copy that does not read is as good as none: it is fetched anew.
    if (auto cached = read(files, plan.targetFile)) {
      done(Result{std::move(*cached), DocumentFrom::Cache, {}});
      return {};
    }
  }
  if (!options.online) {
    done(missing(DocumentMissing::Offline));
    return {};
  }
  auto shared = std::make_shared<std::function<void(Result)>>(std::move(done));
  OutcomeHandlers handlers;
  handlers.goOn = [&files, read, name = plan.targetFile, shared, missing](Outcome outcome) {
    const bool fresh = outcome == Outcome::Arrived;
    if (auto document = read(files, name)) {
      (*shared)(Result{std::move(*document), fresh ? DocumentFrom::Download : DocumentFrom::CacheAfterFailure, {}});
      return;
    }
    (*shared)(missing(fresh ? DocumentMissing::ArrivedUnreadable : DocumentMissing::CacheUnreadable));
  };
  handlers.errorAlert = [shared, missing] { (*shared)(missing(DocumentMissing::NotDownloaded)); };
  handlers.missingDocument = [shared, missing] { (*shared)(missing(DocumentMissing::NoDocument)); };
  return download(plan, outcomePattern(files, plan.targetFile, std::move(handlers)));
}

using ObtainedJornada = Obtained<JornadaDocument>;

// Jornada N's document, "mg" + N + ".json"; NoSuchNumber when N names no file.
RequestHandle obtainJornada(const platform::Files& files, const Downloader& download, std::string_view number,
                            ObtainOptions options, std::function<void(ObtainedJornada)> done);

}  // namespace mg::app
