#pragma once
// A connectivity probe that answers what the test says and records each attempt.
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
  };

  explicit FakeProbe(bool answer = true) : answer_(answer) {}

  bool canConnect(const std::string& host, int port, int timeoutMs) override {
    calls_.push_back(Call{host, port, timeoutMs});
    return answer_;
  }

  void setAnswer(bool answer) { answer_ = answer; }
  const std::vector<Call>& calls() const { return calls_; }

 private:
  bool answer_;
  std::vector<Call> calls_;
};

}  // namespace mg::platform
