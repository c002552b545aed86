#include "app/coupon/ResultsDownload.h"

#include "app/core/Outcome.h"
#include "app/coupon/CouponTexts.h"
#include "documents/LiveDocument.h"
#include "app/data/Requests.h"

namespace mg::app {

void ResultsDownload::refresh(const std::optional<std::string>& number,
                              std::function<void(ResultsRefreshEnd)> done) {
  const auto plan = number ? liveRequest(*number) : std::nullopt;
  if (!plan) {
    done(ResultsRefreshEnd{false, kResultsNotDownloaded});
    return;
  }
  auto outcome = outcomePattern(files_, plan->targetFile,
                                OutcomeHandlers{[done](Outcome o) { done(ResultsRefreshEnd{o == Outcome::Arrived, {}}); },
                                                [done] { done(ResultsRefreshEnd{false, kResultsNotDownloaded}); },
                                                [done] { done(ResultsRefreshEnd{false, kResultsUnavailable}); }});
  refresh_ = serverClient_.request(*plan, lifetime_.guard([outcome](const platform::DownloadEvent& event) { outcome(event); }));
}

void ResultsDownload::requestIncompleteAgain(const std::optional<std::string>& number,
                                             std::function<void()> stillMissing) {
  const auto plan = number ? liveRequest(*number) : std::nullopt;
  if (!plan) return;
  again_ = serverClient_.request(*plan, lifetime_.guard([stillMissing](const platform::DownloadEvent& event) {
    // A refusal of the server is an answer too: the document is still not
    // there to draw.
    if (!event.ended() || (event.failed() && !refusedByServer(event))) return;
    if (stillMissing) stillMissing();
  }));
}

void ResultsDownload::cancel() {
  refresh_.cancel();
  again_.cancel();
}

std::optional<LiveResults> readLive(const platform::Files& files, const std::optional<std::string>& file) {
  if (!file) return std::nullopt;
  auto text = files.read(platform::Folder::Documents, *file);
  if (!text) return std::nullopt;
  auto document = LiveDocument::parse(*text);
  if (!document) return LiveResults{};
  return LiveResults{document->partidos(), document->fecha()};
}

}  // namespace mg::app
