#pragma once
// The one way to ask the data server for a document: request(code, argument,
// targetFile, handler) builds the request id and URL, downloads into the
// documents-folder file, and gives a handle to cancel it while in flight.
#include <cstdint>
#include <string_view>

#include "app/core/AppState.h"
#include "app/data/Requests.h"
#include "platform/Device.h"
#include "platform/Http.h"

namespace mg::app {

class RequestHandle {
 public:
  RequestHandle() = default;
  RequestHandle(platform::Http* http, platform::DownloadId id) : http_(http), id_(id) {}

  // Cancels the download if it is still in flight; a cancelled download
  // reports nothing more. Cancelling twice, or an empty handle, does nothing.
  void cancel();
  bool empty() const { return id_ == 0; }
  // Bytes of the answer that have arrived so far; 0 once it has finished.
  std::uint64_t bytesReceived() const { return http_ && id_ != 0 ? http_->bytesReceived(id_) : 0; }
  platform::DownloadId id() const { return id_; }

 private:
  platform::Http* http_ = nullptr;
  platform::DownloadId id_ = 0;
};

class DataServerClient {
 public:
  // The URL prefix is read from downloadURL of the app state at each request.
  DataServerClient(platform::Http& http, const platform::Device& device, const AppState& app)
      : http_(http), device_(device), app_(app) {}

  // handler may be empty: the outcome is then ignored.
  RequestHandle request(std::string_view code, std::string_view argument,
                        std::string_view targetFile, platform::DownloadListener handler = {});
  RequestHandle request(const RequestPlan& plan, platform::DownloadListener handler = {});

  // The most bytes an answer to `code` may have: a column file may be as
  // large as the largest development served, a document a few MiB. A larger
  // answer fails and leaves the cached copy.
  static std::uint64_t maxAnswerBytes(std::string_view code);

  // The URL a request would use now (pass from the device clock).
  std::string urlFor(std::string_view code, std::string_view argument) const;

 private:
  platform::Http& http_;
  const platform::Device& device_;
  const AppState& app_;
};

}  // namespace mg::app
