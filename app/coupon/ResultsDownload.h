#pragma once
// The editor's downloads of a jornada's live document, with no display: the
// refresh the user asks for, and the second ask for a list that came
// incomplete. Each ends in a value the editor turns into drawing or alerts.
// A download in flight is cancelled by cancel() or with this object, and
// then reports nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/Request.h"
#include "app/coupon/model/ResultsPlan.h"
#include "platform/Files.h"
#include "platform/Lifetime.h"

namespace mg::app {

// How a results refresh ended.
struct ResultsRefreshEnd {
  bool arrived = false;                   // a new live document is there to draw
  std::optional<std::string_view> alert;  // the error alert's text
  bool operator==(const ResultsRefreshEnd&) const = default;
};

class ResultsDownload {
 public:
  ResultsDownload(DataServerClient& serverClient, const platform::Files& files) : serverClient_(serverClient), files_(files) {}

  // Downloads the live document of jornada `number`. Without a number there
  // is nothing to ask for: that ends at once, as a failed download without a
  // cached copy.
  void refresh(const std::optional<std::string>& number, std::function<void(ResultsRefreshEnd)> done);
  // Asks once more for a live document that read as incomplete; `stillMissing`
  // runs when the server has answered (a refusal is an answer too). A failed
  // download says nothing.
  void requestIncompleteAgain(const std::optional<std::string>& number, std::function<void()> stillMissing);
  void cancel();

 private:
  DataServerClient& serverClient_;
  const platform::Files& files_;
  RequestHandle refresh_;
  RequestHandle again_;
  platform::Lifetime lifetime_;
};

// The cached live document of a jornada; nothing without its file. A file
// that does not read counts as an empty, hence incomplete, list, so the
// document is asked for again.
std::optional<LiveResults> readLive(const platform::Files& files, const std::optional<std::string>& file);

}  // namespace mg::app
