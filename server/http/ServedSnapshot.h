#pragma once
// A snapshot as the front serves it: each document with its entity tag and
// its encoded forms. The forms are made by the compression pool on first
// demand (until then the document goes plain) and live exactly as long as
// a snapshot that holds the document: a `put` that replaces a document
// frees its old forms once the last answer from the old snapshot is out,
// while an unchanged document keeps its forms from one snapshot to the next.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "server/http/ContentCoding.h"
#include "server/store/Snapshot.h"

namespace mg::server {

class CompressionPool;
class ServerMemory;

// Below this a document goes plain: the head alone is about as large as
// what compression would save.
inline constexpr std::size_t kEncodeFromBytes = 1024;

class DocumentForms {
 public:
  explicit DocumentForms(std::shared_ptr<const std::string> plain);
  // Forms that can be handed to the pool, outside any snapshot.
  static std::shared_ptr<DocumentForms> create(std::shared_ptr<const std::string> plain);

  const std::shared_ptr<const std::string>& plain() const { return plain_; }
  // Quoted, from the bytes alone, so every server of the same store gives
  // the same tag, and a changed document a new one.
  const std::string& tag(ContentCoding coding) const;
  bool encodable() const { return plain_->size() >= kEncodeFromBytes; }

  // The encoded form when it is made; else asks the pool for it (once) and
  // gives nothing, so the caller answers plain. `coming` tells whether the
  // form is on its way (so the plain answer is only for now) rather than
  // not worth making.
  std::shared_ptr<const std::string> encoded(ContentCoding coding, CompressionPool* pool, ServerMemory* memory,
                                             bool* coming = nullptr);
  // Bytes of the forms made so far.
  std::uint64_t encodedBytes() const;

 private:
  struct Form {
    std::atomic<int> state{0};  // 0 none, 1 being made, 2 made, 3 not worth it
    std::shared_ptr<const std::string> bytes;  // set before state turns 2
  };
  Form& form(ContentCoding coding) { return coding == ContentCoding::Zstd ? zstd_ : gzip_; }
  const Form& form(ContentCoding coding) const { return coding == ContentCoding::Zstd ? zstd_ : gzip_; }
  static void make(const std::shared_ptr<DocumentForms>& self, ContentCoding coding, ServerMemory* memory);

  std::shared_ptr<const std::string> plain_;
  std::string tag_, zstdTag_, gzipTag_;
  Form zstd_, gzip_;
  std::weak_ptr<DocumentForms> self_;
  friend class ServedSnapshot;
};

class ServedSnapshot {
 public:
  // `previous` lends the forms of documents whose bytes did not change.
  ServedSnapshot(std::shared_ptr<const Snapshot> snapshot, const ServedSnapshot* previous);

  const std::shared_ptr<const Snapshot>& snapshot() const { return snapshot_; }
  // The forms of a stored document by name; null when there is none.
  DocumentForms* find(std::string_view name) const;
  std::uint64_t bytes() const;

 private:
  std::shared_ptr<const Snapshot> snapshot_;
  std::map<std::string, std::shared_ptr<DocumentForms>, std::less<>> documents_;
};

// The served snapshot that goes with the store's current one: built when
// the store's snapshot changes, shared by every connection.
class ServedSnapshots {
 public:
  explicit ServedSnapshots(ServerMemory* memory) : memory_(memory) {}
  std::shared_ptr<const ServedSnapshot> servedFor(const std::shared_ptr<const Snapshot>& snapshot);

 private:
  ServerMemory* memory_;
  std::mutex mutex_;
  std::atomic<std::shared_ptr<const ServedSnapshot>> served_;
};

}  // namespace mg::server
