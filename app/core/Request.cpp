#include "app/core/Request.h"

#include "app/core/Pass.h"
#include "common/Limits.h"

namespace mg::app {

void RequestHandle::cancel() {
  if (http_ && id_ != 0) http_->cancel(id_);
  id_ = 0;
}

std::string DataServerClient::urlFor(std::string_view code, std::string_view argument) const {
  return requestUrl(app_.downloadURL, requestId(getPass(device_), code, argument));
}

std::uint64_t DataServerClient::maxAnswerBytes(std::string_view code) {
  return code == kCodeColumns ? kColumnExportMaxBytes : kDocumentMaxBytes;
}

RequestHandle DataServerClient::request(std::string_view code, std::string_view argument,
                                        std::string_view targetFile,
                                        platform::DownloadListener handler) {
  if (!handler) handler = [](const platform::DownloadEvent&) {};
  const auto id = http_.download(urlFor(code, argument), std::string(targetFile), std::move(handler),
                                 platform::DownloadOptions{maxAnswerBytes(code)});
  return RequestHandle(&http_, id);
}

RequestHandle DataServerClient::request(const RequestPlan& plan,
                                        platform::DownloadListener handler) {
  return request(plan.code, plan.argument, plan.targetFile, std::move(handler));
}

}  // namespace mg::app
