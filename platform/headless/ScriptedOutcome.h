#pragma once
// What a scripted download does when it runs.
#include <string>

#include "platform/Loop.h"

namespace mg::platform {

struct ScriptedOutcome {
  enum class Kind {
    Body,           // "began", the body written to the target file, then "ended"
    Error,          // an error event; the target file is left as it was
    EndedWithoutFile,  // "began" and "ended", but no target file afterwards
    Held,           // nothing happens until the test completes it by hand
  };

  Kind kind = Kind::Held;
  std::string body;
  // An answer of 400 or above, or one without a document (an empty body, a 204
  // or a 304), is delivered as an error and leaves the file, as
  // the real client does.
  long status = 200;
  std::string errorText = "connection failed";
  // Virtual milliseconds between the request and its outcome; 0 delivers it at
  // the loop's next turn, never inside download().
  Millis delayMs = 0;

  static ScriptedOutcome answer(std::string body, Millis delayMs = 0, long status = 200) {
    ScriptedOutcome o;
    o.kind = Kind::Body;
    o.body = std::move(body);
    o.status = status;
    o.delayMs = delayMs;
    return o;
  }
  static ScriptedOutcome failure(std::string errorText = "connection failed", Millis delayMs = 0) {
    ScriptedOutcome o;
    o.kind = Kind::Error;
    o.errorText = std::move(errorText);
    o.status = 0;
    o.delayMs = delayMs;
    return o;
  }
  static ScriptedOutcome endedWithoutFile(Millis delayMs = 0) {
    ScriptedOutcome o;
    o.kind = Kind::EndedWithoutFile;
    o.delayMs = delayMs;
    return o;
  }
  static ScriptedOutcome held() { return ScriptedOutcome{}; }
};

}  // namespace mg::platform
