/*
 * Holds finished files under one mutex, with a list of keys in order of use that decides
 * evictions. After a miss in find, a caller may claim the key with beginRecording; a successful
 * claim must end in finishRecording or abandonRecording, or its slot and reserved bytes stay
 * taken.
 */
#include "server/http/DevelopmentCache.h"

#include "server/http/ServerMemory.h"

namespace mg::server {

DevelopmentCache::DevelopmentCache(std::uint64_t budget, ServerMemory* memory) : budget_(budget), memory_(memory) {}

std::shared_ptr<const std::string> DevelopmentCache::find(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  // Splicing moves the node itself, so the iterator kept in the entry stays valid.
  uses_.splice(uses_.begin(), uses_, found->second.use);
  ++hits_;
  return found->second.file;
}

bool DevelopmentCache::beginRecording(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (budget_ == 0 || entries_.contains(key) || recording_.contains(key) ||
      recording_.size() >= static_cast<std::size_t>(kMaxRecordings))
    return false;
  // Tested last, so a refused claim leaves no reservation to undo.
  if (memory_ && !memory_->reserve(kMaxEntryBytes)) return false;
  recording_.emplace(key, true);
  return true;
}

void DevelopmentCache::endRecording(const std::string& key) {
  // The caller holds mutex_; a key not being recorded releases nothing.
  if (recording_.erase(key) && memory_) memory_->release(kMaxEntryBytes);
}

void DevelopmentCache::abandonRecording(const std::string& key) {
  std::lock_guard lock(mutex_);
  endRecording(key);
}

void DevelopmentCache::finishRecording(const std::string& key, std::string file) {
  std::lock_guard lock(mutex_);
  endRecording(key);
  if (file.size() > kMaxEntryBytes || file.size() > budget_ || entries_.contains(key)) return;
  // With budget 10, 8 held and 4 coming, evicts until at most 6 remain.
  while (bytes_ + file.size() > budget_ && !uses_.empty()) {
    const auto oldest = entries_.find(uses_.back());
    bytes_ -= oldest->second.file->size();
    if (memory_) memory_->cacheShrank(oldest->second.file->size());
    entries_.erase(oldest);
    uses_.pop_back();
  }
  bytes_ += file.size();
  if (memory_) memory_->cacheGrew(file.size());
  // Must precede the emplace, which stores uses_.begin() as this key's place.
  uses_.push_front(key);
  file.shrink_to_fit();
  entries_.emplace(key, Entry{std::make_shared<const std::string>(std::move(file)), uses_.begin()});
}

std::uint64_t DevelopmentCache::hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

std::size_t DevelopmentCache::entries() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::uint64_t DevelopmentCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace mg::server
