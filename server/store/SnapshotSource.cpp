#include "server/store/SnapshotSource.h"

#include <cstdlib>

#include "documents/DocumentName.h"
#include "server/admin/DocumentCheck.h"
#include "server/store/Sqlite.h"

namespace mg::server {
namespace {
std::atomic<std::uint64_t> nextInstance{1};
}

// One per serving thread. It remembers which source it belongs to, so a
// thread that outlives one server and serves another starts afresh.
struct SnapshotSource::ThreadWatch {
  std::uint64_t owner = 0;
  std::unique_ptr<SqliteConnection> db;
  std::unique_ptr<SqliteStatement> dataVersion;
  std::unique_ptr<SqliteStatement> revision;
  std::int64_t lastDataVersion = -1;

  void reset() {
    dataVersion.reset();
    revision.reset();
    db.reset();
    owner = 0;
    lastDataVersion = -1;
  }

  // Each statement is reset straight after its row is read, so the thread
  // never keeps a read transaction open (that would pin an old view of the file).
  std::int64_t readInteger(SqliteStatement& stmt, std::int64_t fallback) {
    const std::int64_t value = stmt.step() ? stmt.integer(0) : fallback;
    stmt.reset();
    return value;
  }
};

SnapshotSource::SnapshotSource(std::string path)
    : path_(std::move(path)), instance_(nextInstance.fetch_add(1)) {
  snapshot_.store(std::make_shared<const Snapshot>());
}

bool SnapshotSource::load() {
  std::lock_guard lock(reloadMutex_);
  reloadStore_ = std::make_unique<DocumentStore>(path_, StoreMode::OpenExisting);
  if (!reloadStore_->isOpen()) {
    error_ = reloadStore_->error();
    return false;
  }
  // Watching starts before the first read, so no change can fall between them.
  watch_ = std::make_unique<StoreWatch>(path_);
  if (!reload()) return false;
  return true;
}

std::vector<std::string> SnapshotSource::setAside() const {
  std::lock_guard lock(setAsideMutex_);
  return setAside_;
}

void SnapshotSource::checkDocuments(Snapshot& snapshot) {
  std::map<std::string, Verdict, std::less<>> verdicts;
  std::vector<std::string> refused, news;
  for (auto it = snapshot.documents.begin(); it != snapshot.documents.end();) {
    const auto& [name, body] = *it;
    Verdict verdict{body, std::nullopt};
    const auto earlier = verdicts_.find(name);
    if (earlier != verdicts_.end() && *earlier->second.body == *body) {
      verdict.problem = earlier->second.problem;
    } else if (const auto parsed = parseDocumentName(name)) {
      verdict.problem = checkDocument(*parsed, *body);
    } else {
      verdict.problem = std::string("not a document name");
    }
    const bool isNew = earlier == verdicts_.end() || earlier->second.problem != verdict.problem ||
                       *earlier->second.body != *body;
    if (verdict.problem) {
      std::string line = name + ": " + *verdict.problem;
      if (isNew) news.push_back(line);
      refused.push_back(std::move(line));
    }
    const bool keep = !verdict.problem;
    verdicts.emplace(name, std::move(verdict));
    it = keep ? std::next(it) : snapshot.documents.erase(it);
  }
  verdicts_ = std::move(verdicts);
  {
    std::lock_guard lock(setAsideMutex_);
    setAside_ = std::move(refused);
  }
  if (onSetAside_)
    for (const auto& line : news) onSetAside_(line);
}

bool SnapshotSource::reload() {
  auto snap = reloadStore_->readSnapshot();
  if (!snap) {
    error_ = reloadStore_->error();
    return false;
  }
  checkDocuments(*snap);
  snapshot_.store(std::make_shared<const Snapshot>(std::move(*snap)));
  loads_.fetch_add(1);
  return true;
}

void SnapshotSource::reloadIfBehind(std::int64_t storeRevision) {
  if (snapshot_.load()->revision == storeRevision) return;
  std::lock_guard lock(reloadMutex_);
  // Another thread may have reloaded while this one waited for the lock.
  if (snapshot_.load()->revision == storeRevision || !reloadStore_) return;
  reload();
}

SnapshotSource::ThreadWatch& SnapshotSource::watchForThisThread() {
  thread_local ThreadWatch watch;
  if (watch.owner != instance_) {
    watch.reset();
    watch.db = std::make_unique<SqliteConnection>(path_, false);
    if (watch.db->isOpen()) {
      watch.dataVersion = std::make_unique<SqliteStatement>(*watch.db, "PRAGMA data_version");
      watch.revision = std::make_unique<SqliteStatement>(
          *watch.db, "SELECT CAST(value AS INTEGER) FROM settings WHERE key = 'revision'");
    }
    watch.owner = instance_;
  }
  return watch;
}

std::shared_ptr<const Snapshot> SnapshotSource::current() {
  if (watch_ && watch_->active()) {
    // A thread that finds the queue empty while another drains it must not
    // answer from the old snapshot: the flag, raised before the drain, sends
    // it to wait for the reload.
    if (watch_->pending() || reloading_.load()) {
      std::lock_guard lock(reloadMutex_);
      // Only a thread that still finds events raises the flag. Were every
      // waiter to raise it again, each newcomer would queue here behind them
      // and, under steady load, the queue would never empty: every request
      // would pay for the lock and a read of the store.
      if (watch_->pending()) {
        reloading_ = true;
        watch_->drain();
        storeChecks_.fetch_add(1);
        if (const auto revision = reloadStore_->revision())
          if (*revision != snapshot_.load()->revision) reload();
        reloading_ = false;
      }
    }
    return snapshot_.load();
  }
  return currentCheckedBySqlite();
}

std::shared_ptr<const Snapshot> SnapshotSource::currentCheckedBySqlite() {
  ThreadWatch& watch = watchForThisThread();
  if (watch.dataVersion && watch.dataVersion->isValid() && watch.revision->isValid()) {
    const std::int64_t version = watch.readInteger(*watch.dataVersion, watch.lastDataVersion);
    if (version != watch.lastDataVersion) {
      // The first reading of a new connection also lands here: whatever was
      // committed between the last reload and now is caught by the revision.
      watch.lastDataVersion = version;
      reloadIfBehind(watch.readInteger(*watch.revision, 0));
    }
  }
  return snapshot_.load();
}

}  // namespace mg::server
