#pragma once
// The outcome pattern every screen follows for a download:
// - error, and the target file exists from an earlier download: go on with the cached copy;
// - error, and no such file: the error alert;
// - Began: nothing;
// - ended well with the file: go on with it; "ended" without it, or a 4xx answer
//   (the server has no such document): the missing-document alert.
#include <functional>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/Http.h"

namespace mg::app {

enum class Outcome {
  Arrived,             // ended, the file is there
  CachedAfterError,    // failed, an earlier copy is there
  FailedWithoutCache,  // failed, no copy
  EndedWithoutFile,    // ended, but no file was left
};

// A 4xx answer: the server has no such document (or refused the request).
// A 5xx answer or a transport failure is a failed download.
bool refusedByServer(const platform::DownloadEvent& event);

// A refusal counts as EndedWithoutFile. Nothing for Began.
std::optional<Outcome> classifyOutcome(const platform::DownloadEvent& event, bool targetExists);

struct OutcomeHandlers {
  // Arrived or CachedAfterError: the file is there to decode.
  std::function<void(Outcome)> goOn;
  std::function<void()> errorAlert;       // FailedWithoutCache
  std::function<void()> missingDocument;  // EndedWithoutFile
};

// A download listener that looks at the target file of the documents folder
// when the outcome arrives and calls the matching handler (empty ones are skipped).
platform::DownloadListener outcomePattern(const platform::Files& files, std::string targetFile,
                                          OutcomeHandlers handlers);

}  // namespace mg::app
