#include "server/http/ServedSnapshot.h"

#include <zlib.h>

#include <cstdio>

#include "server/http/CompressionPool.h"
#include "server/http/ServerMemory.h"

namespace mg::server {
namespace {

// Two independent checksums and the length: a changed document gets a new
// tag but for a chance too small to matter for a cache's lifetime.
std::string tagOf(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0), adler = adler32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    const uInt piece = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
    crc = crc32(crc, data, piece);
    adler = adler32(adler, data, piece);
    data += piece;
    left -= piece;
  }
  char text[64];
  std::snprintf(text, sizeof text, "\"%08lx%08lx-%zx", static_cast<unsigned long>(crc),
                static_cast<unsigned long>(adler), bytes.size());
  return text;
}

}  // namespace

std::shared_ptr<DocumentForms> DocumentForms::create(std::shared_ptr<const std::string> plain) {
  auto forms = std::make_shared<DocumentForms>(std::move(plain));
  forms->self_ = forms;
  return forms;
}

DocumentForms::DocumentForms(std::shared_ptr<const std::string> plain) : plain_(std::move(plain)) {
  const std::string base = tagOf(*plain_);
  tag_ = base + "\"";
  zstdTag_ = base + "-zstd\"";
  gzipTag_ = base + "-gzip\"";
}

const std::string& DocumentForms::tag(ContentCoding coding) const {
  switch (coding) {
    case ContentCoding::Zstd: return zstdTag_;
    case ContentCoding::Gzip: return gzipTag_;
    case ContentCoding::Identity: break;
  }
  return tag_;
}

std::shared_ptr<const std::string> DocumentForms::encoded(ContentCoding coding, CompressionPool* pool,
                                                          ServerMemory* memory, bool* coming) {
  if (coming) *coming = false;
  if (coding == ContentCoding::Identity || !encodable()) return nullptr;
  Form& f = form(coding);
  int state = f.state.load(std::memory_order_acquire);
  if (state == 0 && f.state.compare_exchange_strong(state, 1)) {
    auto self = self_.lock();
    if (!pool || !self) {
      // No pool (a front without one): made here and now.
      if (self) make(self, coding, memory);
    } else {
      pool->submit([self, coding, memory](CompressionScratch&) { make(self, coding, memory); });
    }
    state = f.state.load(std::memory_order_acquire);
  }
  if (state == 2) return f.bytes;
  if (coming) *coming = state != 3;
  return nullptr;
}

void DocumentForms::make(const std::shared_ptr<DocumentForms>& self, ContentCoding coding, ServerMemory* memory) {
  Form& f = self->form(coding);
  std::string packed = encodeWhole(coding, *self->plain_);
  if (packed.empty() || packed.size() >= self->plain_->size()) {
    f.state.store(3, std::memory_order_release);
    return;
  }
  if (memory) memory->addDocumentBytes(packed.size());
  f.bytes = std::make_shared<const std::string>(std::move(packed));
  f.state.store(2, std::memory_order_release);
}

std::uint64_t DocumentForms::encodedBytes() const {
  std::uint64_t total = 0;
  for (const Form* f : {&zstd_, &gzip_})
    if (f->state.load(std::memory_order_acquire) == 2) total += f->bytes->size();
  return total;
}

ServedSnapshot::ServedSnapshot(std::shared_ptr<const Snapshot> snapshot, const ServedSnapshot* previous)
    : snapshot_(std::move(snapshot)) {
  for (const auto& [name, body] : snapshot_->documents) {
    if (previous) {
      if (DocumentForms* kept = previous->find(name); kept && *kept->plain() == *body) {
        documents_.emplace(name, kept->self_.lock());
        continue;
      }
    }
    auto forms = std::make_shared<DocumentForms>(body);
    forms->self_ = forms;
    documents_.emplace(name, std::move(forms));
  }
}

DocumentForms* ServedSnapshot::find(std::string_view name) const {
  const auto found = documents_.find(name);
  return found == documents_.end() ? nullptr : found->second.get();
}

std::uint64_t ServedSnapshot::bytes() const {
  std::uint64_t total = 0;
  for (const auto& [name, forms] : documents_) total += forms->plain()->size() + forms->encodedBytes();
  return total;
}

std::shared_ptr<const ServedSnapshot> ServedSnapshots::servedFor(const std::shared_ptr<const Snapshot>& snapshot) {
  auto served = served_.load();
  if (served && served->snapshot() == snapshot) return served;
  std::lock_guard lock(mutex_);
  served = served_.load();
  if (served && served->snapshot() == snapshot) return served;
  auto next = std::make_shared<const ServedSnapshot>(snapshot, served.get());
  if (memory_) memory_->setDocumentBytes(next->bytes());
  served_.store(next);
  return next;
}

}  // namespace mg::server
