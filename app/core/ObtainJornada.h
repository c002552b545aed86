#pragma once
// The one way a screen gets jornada N's document: the cached "mg" + N +
// ".json" when it reads (unless asked to download first), else downloaded into
// that file. It ends in one value; each screen turns a missing document into
// its own alert.
#include <functional>
#include <optional>
#include <string_view>

#include "app/core/Request.h"
#include "app/data/JornadaDocument.h"
#include "platform/Files.h"

namespace mg::app {

enum class JornadaMissing {
  NoSuchNumber,       // the number names no jornada file: nothing to read or ask for
  Offline,            // no readable copy, and no connectivity to ask
  NotDownloaded,      // the download failed, and no copy was cached
  CacheUnreadable,    // the download failed, and the cached copy does not read
  NoDocument,         // the server has no such document (refused, or left no file)
  ArrivedUnreadable,  // the downloaded document does not read
};

enum class JornadaFrom {
  Cache,              // read before any download
  Download,           // downloaded just now
  CacheAfterFailure,  // the download failed; an earlier copy serves
};

struct ObtainedJornada {
  std::optional<JornadaDocument> document;
  JornadaFrom from = JornadaFrom::Cache;                  // with a document
  JornadaMissing missing = JornadaMissing::NoSuchNumber;  // without one
};

struct ObtainOptions {
  bool cacheFirst = true;  // a readable cached copy answers at once
  bool online = true;      // false: no download is asked for
};

// Sends a request and hands back its handle: the caller says whose work the
// download is (the screen's, the App's, after a delay).
using JornadaDownloader = std::function<RequestHandle(const RequestPlan&, platform::DownloadListener)>;

// Calls done at once when the answer needs no download, else when the
// download ends; the returned handle cancels it (done then never runs).
RequestHandle obtainJornada(const platform::Files& files, const JornadaDownloader& download,
                            std::string_view number, ObtainOptions options,
                            std::function<void(ObtainedJornada)> done);

}  // namespace mg::app
