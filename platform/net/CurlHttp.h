#pragma once
// Downloads with libcurl: one worker thread drives every transfer through a curl
// multi handle, and outcomes travel back to the app thread through Loop::post.
// The body is written to a temporary file beside the target; the app thread
// renames it over the target just before it reports "ended", so a download that
// fails, is cancelled or is dropped with the service leaves the previous file.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Loop.h"

namespace mg::platform {

// A download fails when it cannot connect in time, when no byte has arrived
// for the stall time, or when fewer than the lowest rate's bytes a second have
// arrived for its whole window: a server that drips a byte now and then would
// otherwise keep a download (and the screen waiting on it) alive for ever.
// A rate or window of 0 sets no lowest rate.
struct HttpTimeouts {
  long connectMs = 10'000;
  long stallMs = 30'000;
  long lowestBytesPerSecond = 1024;
  long lowestRateSeconds = 30;
};

class CurlHttp : public Http {
 public:
  CurlHttp(Loop& loop, const Files& files, HttpTimeouts timeouts = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  using Http::download;
  DownloadId download(const std::string& url, const std::string& documentsFile,
                      DownloadListener listener, DownloadOptions options) override;
  void cancel(DownloadId id) override;
  std::uint64_t bytesReceived(DownloadId id) const override;

  // Applies to downloads started afterwards.
  void setTimeouts(HttpTimeouts timeouts) { timeouts_ = timeouts; }

 private:
  struct Worker;  // the curl side

  // What the app thread knows of each download in flight; only the app thread
  // touches it, through tasks that hold it weakly.
  struct AppSide {
    std::map<DownloadId, DownloadListener> listeners;
    // Bytes written so far, counted by the worker.
    std::map<DownloadId, std::shared_ptr<std::atomic<std::uint64_t>>> received;
  };

  Loop& loop_;
  const Files& files_;
  HttpTimeouts timeouts_;
  std::shared_ptr<AppSide> app_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace mg::platform
