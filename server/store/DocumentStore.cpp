#include "server/store/DocumentStore.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace mg::server {
namespace {

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS documents("
    "  name TEXT PRIMARY KEY, body BLOB NOT NULL, updated TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS set_aside("
    "  name TEXT NOT NULL, body BLOB NOT NULL, updated TEXT NOT NULL, reason TEXT NOT NULL, moved TEXT NOT NULL);";

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Rolls back unless committed, so an early return never leaves a half-written
// transaction behind.
class Transaction {
public:
  explicit Transaction(SqliteConnection& db, const char* begin) : db_(db) {
    active_ = db_.exec(begin);
  }
  ~Transaction() {
    if (active_) db_.exec("ROLLBACK");
  }
  bool active() const { return active_; }
  bool commit() {
    if (!active_) return false;
    active_ = false;
    return db_.exec("COMMIT");
  }

private:
  SqliteConnection& db_;
  bool active_ = false;
};

}  // namespace

DocumentStore::DocumentStore(const std::string& path, StoreMode mode)
    : db_(path, mode == StoreMode::CreateIfMissing) {
  if (mode == StoreMode::OpenExisting && !fileExists(path)) {
    error_ = "no database " + path;
    return;
  }
  if (!db_.isOpen()) {
    error_ = "cannot open " + path + ": " + db_.error();
    return;
  }
  if (!db_.exec(kSchema)) {
    error_ = "cannot prepare " + path + ": " + db_.error();
    return;
  }
  ok_ = true;
}

bool DocumentStore::fail(const std::string& what) {
  error_ = what + ": " + db_.lastError();
  return false;
}

bool DocumentStore::writeWithRevision(const std::function<bool()>& write) {
  if (!ok_) return false;
  Transaction tx(db_, "BEGIN IMMEDIATE");
  if (!tx.active()) return fail("cannot start writing");
  if (!write()) return false;
  const bool bumped = db_.exec(
      "INSERT INTO settings(key, value) VALUES('revision', '1') "
      "ON CONFLICT(key) DO UPDATE SET value = CAST(value AS INTEGER) + 1");
  if (!bumped) return fail("cannot store");
  if (!tx.commit()) return fail("cannot commit");
  return true;
}

bool DocumentStore::putDocuments(
    const std::vector<std::pair<std::string, std::string>>& documents) {
  return writeWithRevision([&] {
    SqliteStatement put(db_,
                        "INSERT INTO documents(name, body, updated) "
                        "VALUES(?1, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now')) "
                        "ON CONFLICT(name) DO UPDATE SET body = excluded.body, "
                        "updated = excluded.updated");
    for (const auto& [name, body] : documents) {
      put.reset();
      put.bind(1, name);
      put.bind(2, body);
      put.step();
      if (put.failed()) return fail("cannot store " + name);
    }
    return true;
  });
}

bool DocumentStore::setSetting(const std::string& key, const std::string& value) {
  return writeWithRevision([&] {
    SqliteStatement put(db_,
                        "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    put.bind(1, key);
    put.bind(2, value);
    put.step();
    if (put.failed()) return fail("cannot store the setting " + key);
    return true;
  });
}

bool DocumentStore::setAside(const std::vector<std::pair<std::string, std::string>>& namesAndReasons) {
  return writeWithRevision([&] {
    SqliteStatement copy(db_,
                         "INSERT INTO set_aside(name, body, updated, reason, moved) "
                         "SELECT name, body, updated, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') "
                         "FROM documents WHERE name = ?1");
    SqliteStatement drop(db_, "DELETE FROM documents WHERE name = ?1");
    for (const auto& [name, reason] : namesAndReasons) {
      copy.reset();
      copy.bind(1, name);
      copy.bind(2, reason);
      copy.step();
      if (copy.failed()) return fail("cannot set aside " + name);
      drop.reset();
      drop.bind(1, name);
      drop.step();
      if (drop.failed()) return fail("cannot set aside " + name);
    }
    return true;
  });
}

std::optional<std::vector<std::string>> DocumentStore::setAsideNames() {
  if (!ok_) return std::nullopt;
  SqliteStatement list(db_, "SELECT name FROM set_aside ORDER BY rowid");
  std::vector<std::string> out;
  while (list.step()) out.push_back(list.text(0));
  if (list.failed()) {
    fail("cannot list what was set aside");
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> DocumentStore::setting(const std::string& key) {
  if (!ok_) return std::nullopt;
  SqliteStatement get(db_, "SELECT value FROM settings WHERE key = ?1");
  get.bind(1, key);
  if (get.step()) return get.text(0);
  if (get.failed()) fail("cannot read the setting " + key);
  return std::nullopt;
}

bool DocumentStore::hasDocument(const std::string& name) {
  if (!ok_) return false;
  SqliteStatement get(db_, "SELECT 1 FROM documents WHERE name = ?1");
  get.bind(1, name);
  return get.step();
}

std::optional<std::vector<DocumentInfo>> DocumentStore::listDocuments() {
  if (!ok_) return std::nullopt;
  SqliteStatement list(db_, "SELECT name, length(body), updated FROM documents");
  std::vector<DocumentInfo> out;
  while (list.step())
    out.push_back({list.text(0), static_cast<std::size_t>(list.integer(1)), list.text(2)});
  if (list.failed()) {
    fail("cannot list the documents");
    return std::nullopt;
  }
  return out;
}

std::optional<std::int64_t> DocumentStore::revision() {
  if (!ok_) return std::nullopt;
  SqliteStatement get(db_, "SELECT CAST(value AS INTEGER) FROM settings WHERE key = 'revision'");
  if (get.step()) return get.integer(0);
  if (get.failed()) {
    fail("cannot read the revision");
    return std::nullopt;
  }
  return 0;
}

std::optional<Snapshot> DocumentStore::readSnapshot() {
  if (!ok_) return std::nullopt;
  // One read transaction, so the documents and the settings belong together.
  Transaction tx(db_, "BEGIN");
  if (!tx.active()) {
    fail("cannot start reading");
    return std::nullopt;
  }
  Snapshot snap;
  SqliteStatement settings(db_, "SELECT key, value FROM settings");
  while (settings.step()) {
    const std::string key = settings.text(0);
    const std::string value = settings.text(1);
    if (key == "revision") snap.revision = std::strtoll(value.c_str(), nullptr, 10);
    if (key == kCurrentSetting) snap.current = value;
    if (key == kMaintenanceSetting) snap.maintenance = value == "on";
  }
  SqliteStatement docs(db_, "SELECT name, body FROM documents");
  while (docs.step())
    snap.documents.emplace(docs.text(0), std::make_shared<const std::string>(docs.text(1)));
  if (settings.failed() || docs.failed()) {
    fail("cannot read the store");
    return std::nullopt;
  }
  tx.commit();
  return snap;
}

}  // namespace mg::server
