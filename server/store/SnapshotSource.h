#pragma once
// Keeps the server's in-memory snapshot in step with the store file, which the
// admin commands change from other processes.
//
// Each request first asks the store watch (one ioctl) whether the database or
// its log was written since the last look; only then is the store's revision
// read, and only a changed revision reloads the snapshot, once. A request
// therefore sees every change committed before it arrived, and neither the
// documents nor any setting is read from SQLite while answering.
//
// Where no watch can be set up, each serving thread asks its own read
// connection for SQLite's data_version instead: as exact, but slower under
// many concurrent requests.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/store/DocumentStore.h"
#include "server/store/Snapshot.h"
#include "server/store/StoreWatch.h"

namespace mg::server {

class SnapshotSource {
public:
  explicit SnapshotSource(std::string path);

  // Every document of a snapshot is checked as the admin commands check
  // what they store, since a store written by an older server (or by hand)
  // may hold documents the app would refuse: those are left out of the
  // snapshot, so they are answered as missing, and named here, "NAME: why".
  // An unchanged document is not checked again.
  using SetAsideSink = std::function<void(const std::string& line)>;
  // Before load(); told once of each document newly left out.
  void onSetAside(SetAsideSink sink) { onSetAside_ = std::move(sink); }
  std::vector<std::string> setAside() const;

  // Reads the first snapshot; false (and error()) when the store cannot be read.
  bool load();
  const std::string& error() const { return error_; }

  // The snapshot to answer from, reloaded first if the store has changed.
  std::shared_ptr<const Snapshot> current();

  // Tests use it to run the fallback on a machine that has the watch.
  void disableWatchForTesting() { watch_.reset(); }

  // How many times a snapshot was read; lets tests see a reload happen.
  std::uint64_t loads() const { return loads_.load(); }
  // How many times the watch sent a request to read the store's revision.
  std::uint64_t storeChecks() const { return storeChecks_.load(); }

private:
  struct ThreadWatch;
  ThreadWatch& watchForThisThread();
  void reloadIfBehind(std::int64_t storeRevision);
  bool reload();
  std::shared_ptr<const Snapshot> currentCheckedBySqlite();

  std::string path_;
  std::uint64_t instance_;
  std::atomic<std::shared_ptr<const Snapshot>> snapshot_;
  std::mutex reloadMutex_;
  std::unique_ptr<DocumentStore> reloadStore_;  // used only under reloadMutex_
  std::unique_ptr<StoreWatch> watch_;
  std::atomic<bool> reloading_{false};
  std::atomic<std::uint64_t> loads_{0};
  std::atomic<std::uint64_t> storeChecks_{0};
  std::string error_;

  struct Verdict {
    std::shared_ptr<const std::string> body;
    std::optional<std::string> problem;
  };
  // Under reloadMutex_: the verdicts of the last snapshot read.
  std::map<std::string, Verdict, std::less<>> verdicts_;
  mutable std::mutex setAsideMutex_;
  std::vector<std::string> setAside_;
  SetAsideSink onSetAside_;
  void checkDocuments(Snapshot& snapshot);
};

}  // namespace mg::server
