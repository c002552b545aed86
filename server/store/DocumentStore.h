#pragma once
// The SQLite store shared by the server and the admin commands. Every write
// bumps the setting "revision" in the same transaction, so a reader can tell
// cheaply whether what it holds is still what the file holds.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/store/Snapshot.h"
#include "server/store/Sqlite.h"

namespace mg::server {

struct DocumentInfo {
  std::string name;
  std::size_t size = 0;
  std::string updated;  // UTC, ISO 8601
};

enum class StoreMode { OpenExisting, CreateIfMissing };

inline constexpr const char* kCurrentSetting = "current";
inline constexpr const char* kMaintenanceSetting = "maintenance";

class DocumentStore {
public:
  DocumentStore(const std::string& path, StoreMode mode);

  bool isOpen() const { return ok_; }
  // The message of the last failure (opening, reading or writing).
  const std::string& error() const { return error_; }

  // Replaces or adds all the documents in one transaction: all or nothing.
  bool putDocuments(const std::vector<std::pair<std::string, std::string>>& documents);
  bool setSetting(const std::string& key, const std::string& value);
  // Moves the named documents out of those served into the table set_aside,
  // with the reason for each, in one transaction; their bytes are kept.
  bool setAside(const std::vector<std::pair<std::string, std::string>>& namesAndReasons);
  // The names in set_aside, in the order they were moved.
  std::optional<std::vector<std::string>> setAsideNames();

  std::optional<std::string> setting(const std::string& key);
  bool hasDocument(const std::string& name);
  std::optional<std::vector<DocumentInfo>> listDocuments();
  std::optional<std::int64_t> revision();
  std::optional<Snapshot> readSnapshot();

private:
  bool fail(const std::string& what);
  // Runs `write` and bumps the revision in one immediate transaction, rolled
  // back on any failure; `write` returns false once it has called fail().
  bool writeWithRevision(const std::function<bool()>& write);

  SqliteConnection db_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace mg::server
