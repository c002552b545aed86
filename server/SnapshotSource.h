#pragma once
// Keeps the server's in-memory snapshot in step with the store file, which the
// admin commands change from other processes.
//
// Each serving thread has its own read connection and asks it for SQLite's
// data_version, which only moves when another connection has committed. Only
// then is the store's revision read, and only a changed revision reloads the
// snapshot, once, whichever thread saw it first. A request therefore always
// sees every change committed before it arrived, and the documents themselves
// are never read from SQLite while answering.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "server/DocumentStore.h"
#include "server/Snapshot.h"

namespace mg::server {

class SnapshotSource {
public:
  explicit SnapshotSource(std::string path);

  // Reads the first snapshot; false (and error()) when the store cannot be read.
  bool load();
  const std::string& error() const { return error_; }

  // The snapshot to answer from, reloaded first if the store has changed.
  std::shared_ptr<const Snapshot> current();

  // How many times a snapshot was read; lets tests see a reload happen.
  std::uint64_t loads() const { return loads_.load(); }

private:
  struct ThreadWatch;
  ThreadWatch& watchForThisThread();
  void reloadIfBehind(std::int64_t storeRevision);
  bool reload();

  std::string path_;
  std::uint64_t instance_;
  std::atomic<std::shared_ptr<const Snapshot>> snapshot_;
  std::mutex reloadMutex_;
  std::unique_ptr<DocumentStore> reloadStore_;  // used only under reloadMutex_
  std::atomic<std::uint64_t> loads_{0};
  std::string error_;
};

}  // namespace mg::server
