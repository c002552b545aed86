#pragma once
// HTTP GET of a URL into a file of the documents folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Loop.h"

namespace mg::platform {

using DownloadId = std::uint64_t;  // 0 is never a valid download

// A download reports Began once its answer starts (optional: a failure may
// come first) and then exactly one Ended, unless it is cancelled.
enum class DownloadPhase { Began, Ended };

// Why a download failed, for diagnostics only (never shown to the user).
struct DownloadFailure {
  std::string message;
};

struct DownloadEvent {
  DownloadPhase phase = DownloadPhase::Began;
  long status = 0;  // HTTP status when one was received
  // Ended only: empty when the document is in place, else why it is not.
  std::optional<DownloadFailure> failure;

  static DownloadEvent began(long status) { return {DownloadPhase::Began, status, std::nullopt}; }
  static DownloadEvent arrived(long status) { return {DownloadPhase::Ended, status, std::nullopt}; }
  static DownloadEvent failedWith(std::string message, long status) {
    return {DownloadPhase::Ended, status, DownloadFailure{std::move(message)}};
  }

  bool ended() const { return phase == DownloadPhase::Ended; }
  bool failed() const { return failure.has_value(); }
  bool succeeded() const { return ended() && !failed(); }
};

// "began", "ended" or "error": for logs and test traces.
inline const char* describe(const DownloadEvent& event) {
  if (event.failed()) return "error";
  return event.phase == DownloadPhase::Began ? "began" : "ended";
}

using DownloadListener = std::function<void(const DownloadEvent&)>;

struct DownloadOptions {
  // An answer whose body (as it lands in the file, decoded) would pass this
  // many bytes is a failed download; 0 sets no cap.
  std::uint64_t maxBytes = 0;
};

// An answer with no body, a 204 (No Content) or a 304 (Not Modified) holds no
// document: taken as one it would replace a good cached copy with nothing.
inline bool carriesADocument(long status, std::uint64_t bodyBytes) {
  return bodyBytes > 0 && status != 204 && status != 304;
}

class Http {
 public:
  virtual ~Http() = default;
  // Starts a download; events arrive on the app thread through the loop.
  // The body goes to a temporary file that replaces the target only when the
  // transfer ends with a status below 400 and a document (carriesADocument).
  // A failure (no connection, time-out, broken transfer, status 400 or above,
  // an answer without a document) is an error event and leaves the previous
  // file untouched. A refused (non-plain) file name is an error event.
  // The client asks for a compressed answer and decodes it; the file holds
  // the plain body.
  virtual DownloadId download(const std::string& url, const std::string& documentsFile,
                              DownloadListener listener, DownloadOptions options) = 0;
  DownloadId download(const std::string& url, const std::string& documentsFile, DownloadListener listener) {
    return download(url, documentsFile, std::move(listener), DownloadOptions{});
  }
  // Bytes of the body that have arrived so far (decoded), while it is in
  // flight; 0 once it has finished or when it is unknown.
  virtual std::uint64_t bytesReceived(DownloadId id) const = 0;
  // A cancelled download reports nothing more and leaves the target as it was.
  virtual void cancel(DownloadId id) = 0;
};

// One TCP connection attempt, closed at once: true when it connected in time.
class Probe {
 public:
  using Answer = std::function<void(bool connected)>;

  virtual ~Probe() = default;
  // Waits for the attempt to end.
  virtual bool canConnect(const std::string& host, int port, int timeoutMs) = 0;
  // The same attempt without waiting: `answer` runs once, on `loop`, at a
  // later turn. An owner that may go first hands in a guarded answer; a probe
  // destroyed before its attempt ends never answers. `loop` must outlive the
  // probe. This default suits a probe whose canConnect never blocks.
  virtual void canConnectAsync(const std::string& host, int port, int timeoutMs, Loop& loop, Answer answer) {
    const bool connected = canConnect(host, port, timeoutMs);
    loop.post([answer = std::move(answer), connected] { answer(connected); });
  }
};

}  // namespace mg::platform
