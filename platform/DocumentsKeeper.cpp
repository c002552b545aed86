#include "platform/DocumentsKeeper.h"

namespace mg::platform {

void KeepRounds::waitFor(std::uint64_t round, std::function<void(bool kept)> done) {
  waiting_.emplace_back(round, std::move(done));
}

void KeepRounds::ended(std::uint64_t round, bool kept, bool triedAgain) {
  // The answers go out after the list is settled: a caller may wait again.
  std::vector<std::function<void(bool)>> answered;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->first > round) {
      ++it;
    } else if (!kept && triedAgain) {
      it->first = round + 1;
      ++it;
    } else {
      answered.push_back(std::move(it->second));
      it = waiting_.erase(it);
    }
  }
  for (auto& done : answered)
    if (done) done(kept);
}

}  // namespace mg::platform
