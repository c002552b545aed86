#pragma once
// Recent compressed column files, whole, keyed by the request's payload: a
// development is a pure function of its coupon, so the same popular coupon
// is compressed once and then sent from memory, at the cost of the wire.
//
// A file gets in by being recorded while it is first sent: the stream keeps
// a copy of its frames beside sending them, within a room reserved from the
// server's memory bound; a file larger than an entry may be, or a stream cut
// short, records nothing. The cache has a byte budget, oldest use out first,
// and all of it counts in the memory figure.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace mg::server {

class ServerMemory;

class DevelopmentCache {
 public:
  // The 3^14 direct coupon, the largest file, is under 4 MiB in zstd.
  static constexpr std::uint64_t kMaxEntryBytes = 8ull << 20;
  static constexpr int kMaxRecordings = 2;

  // `budget` 0 turns the cache off.
  DevelopmentCache(std::uint64_t budget, ServerMemory* memory);

  std::shared_ptr<const std::string> find(const std::string& key);

  // Room for one recording of up to kMaxEntryBytes, or false (the key is
  // being recorded already, too many are, or the memory bound is near).
  bool beginRecording(const std::string& key);
  // The recorded file; it replaces nothing and may be dropped at once if it
  // cannot fit the budget.
  void finishRecording(const std::string& key, std::string file);
  void abandonRecording(const std::string& key);

  std::uint64_t hits() const;
  std::size_t entries() const;
  std::uint64_t bytes() const;

 private:
  struct Entry {
    std::shared_ptr<const std::string> file;
    std::list<std::string>::iterator use;
  };
  void endRecording(const std::string& key);

  const std::uint64_t budget_;
  ServerMemory* memory_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> uses_;  // most recent first
  std::unordered_map<std::string, bool> recording_;
  std::uint64_t bytes_ = 0;
  std::uint64_t hits_ = 0;
};

}  // namespace mg::server
