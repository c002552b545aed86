#pragma once
// Downloads in the browser: the page's fetch() with a reader of the body, so
// an answer is written to the documents folder chunk by chunk as it arrives
// and never sits whole in the tab's memory. The JavaScript side keeps each
// transfer's state; the app thread polls it from a loop timer and reports
// "ended" or an error there, after the part file has taken the target's
// place. Same rules as the desktop: a connect limit, a stall limit (no byte
// for that long), the lowest rate (fewer than lowestBytesPerSecond on
// average over the last lowestRateSeconds of the body fails the download),
// the size cap, and a failure leaves the previous file. An answer past
// handOverBytes is handed over to the browser's own download (below).
#include <cstdint>
#include <map>
#include <string>

#include "common/Limits.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Loop.h"

namespace mg::platform::web {

struct WebHttpLimits {
  int connectMs = 10'000;
  int stallMs = 30'000;
  int lowestBytesPerSecond = 1024;  // 0: no lowest rate
  int lowestRateSeconds = 30;
  int pollMs = 20;  // how often the app thread looks at transfers in flight
  // An answer past this size is not kept in the page: its transfer stops
  // there and the target becomes a link to the URL, which the browser
  // downloads itself when the file is handed to the player
  // (BrowserDownload.h). The largest document the app reads is below it (a
  // bigger one fails by its own size cap first), so only a big column file
  // is ever handed over. 0: every answer is kept whole.
  std::uint64_t handOverBytes = kDocumentMaxBytes;
};

class WebHttp : public Http {
 public:
  WebHttp(Loop& loop, const Files& files, WebHttpLimits limits = {});
  ~WebHttp() override;
  WebHttp(const WebHttp&) = delete;
  WebHttp& operator=(const WebHttp&) = delete;

  using Http::download;
  DownloadId download(const std::string& url, const std::string& documentsFile, DownloadListener listener,
                      DownloadOptions options) override;
  std::uint64_t bytesReceived(DownloadId id) const override;
  void cancel(DownloadId id) override;

 private:
  struct Transfer {
    std::string target;  // full path of the documents file
    std::string part;    // full path of the file the body goes into
    std::string url;
    DownloadListener listener;
  };
  void poll();
  void finish(DownloadId id, Transfer transfer);

  Loop& loop_;
  const Files& files_;
  WebHttpLimits limits_;
  DownloadId nextId_ = 1;
  std::map<DownloadId, Transfer> transfers_;
  TimerId poller_ = 0;
};

}  // namespace mg::platform::web
