#pragma once
// A documents folder whose writes last only after the write call returned:
// the browser's folder lives in the page's memory and is copied to IndexedDB
// in rounds afterwards. The app asks whenKept after a write and counts it
// done by the answer. A platform whose writes last when they return has no
// keeper (Services::keeper is null).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace mg::platform {

class DocumentsKeeper {
 public:
  virtual ~DocumentsKeeper() = default;
  // Calls done(kept), later and on the loop, once everything written to the
  // documents folder so far has reached lasting storage (true) or has failed
  // to (false).
  virtual void whenKept(std::function<void(bool kept)> done) = 0;
};

// The waiting side of a keeper that copies the folder in numbered rounds, one
// at a time: a caller waits for the round that covers its write (the one that
// starts now, or the next after the one running). A failed round that is
// tried again passes its waiters on to the next round; one that is not
// fails them.
class KeepRounds {
 public:
  void waitFor(std::uint64_t round, std::function<void(bool kept)> done);
  void ended(std::uint64_t round, bool kept, bool triedAgain);
  std::size_t waiting() const { return waiting_.size(); }

 private:
  std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> waiting_;
};

}  // namespace mg::platform
