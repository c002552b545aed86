#pragma once
// A connectivity probe that answers what the test says and records each attempt.
// The asynchronous form answers on the loop after the scripted delay (0: at
// the next settle), with the answer set when it was asked.
#include <string>
#include <vector>

#include "platform/Http.h"

namespace mg::platform {

class FakeProbe : public Probe {
 public:
  struct Call {
    std::string host;
    int port = 0;
    int timeoutMs = 0;
    bool async = false;
  };

  explicit FakeProbe(bool answer = true) : answer_(answer) {}

  bool canConnect(const std::string& host, int port, int timeoutMs) override {
    calls_.push_back(Call{host, port, timeoutMs, false});
    return answer_;
  }

  void canConnectAsync(const std::string& host, int port, int timeoutMs, Loop& loop, Answer answer) override {
    calls_.push_back(Call{host, port, timeoutMs, true});
    loop.after(delay_, [answer = std::move(answer), connected = answer_] { answer(connected); });
  }

  void setAnswer(bool answer) { answer_ = answer; }
  // How long an asynchronous attempt takes, in loop milliseconds.
  void setDelay(Millis delay) { delay_ = delay; }
  const std::vector<Call>& calls() const { return calls_; }

 private:
  bool answer_;
  Millis delay_ = 0;
  std::vector<Call> calls_;
};

}  // namespace mg::platform
