#pragma once
// The server's own account of the memory its clients make it hold, kept
// under a bound (serve --max-memory). What grows with clients is counted:
// each connection's buffers, each column stream at what it holds (its plan,
// a filtered coupon's blocks included, and its piece or frame:
// columnStreamBytes in server/http/HttpConnection.h), and the documents of
// the snapshot being served with their encoded forms. A stream that would
// take the figure past the bound is refused (503 with Retry-After);
// everything else is small and fixed.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace mg::server {

inline constexpr std::uint64_t kDefaultMaxMemory = 512ull << 20;
// The least bound that leaves room for a few streams beside the fixed part.
inline constexpr std::uint64_t kMinMaxMemory = 16ull << 20;

// glibc keeps a pad of 128 KiB at the top of each thread's heap, resident
// once touched and kept through every trim; with a loop and a compression
// thread per core, a crowd of streams leaves about 1 MiB behind that way
// after it has gone. Serving asks for a small pad instead (and so also fixes
// glibc's trim and mmap thresholds, which would otherwise rise after the
// first large buffer is freed). Process-wide; idempotent.
inline constexpr int kHeapTopPad = 16 << 10;
void keepHeapsTight();

class ServerMemory {
 public:
  // What is held whatever the clients do: thread stacks in use, the
  // libraries' tables, the compressors of the pool.
  static constexpr std::uint64_t kFixedBytes = 8ull << 20;
  // A connection's read buffer and head, with room to spare.
  static constexpr std::uint64_t kConnectionBytes = 32ull << 10;

  explicit ServerMemory(std::uint64_t bound = kDefaultMaxMemory) : bound_(bound) {}

  std::uint64_t bound() const { return bound_; }
  // The figure now.
  std::uint64_t inUse() const;
  // The most the figure has been.
  std::uint64_t peak() const { return peak_.load(); }

  // False, with nothing reserved, when `bytes` more would pass the bound
  // (less an eighth kept for connections).
  bool reserve(std::uint64_t bytes);
  void release(std::uint64_t bytes);
  // The same, counted as one stream.
  bool reserveStream(std::uint64_t bytes);
  void releaseStream(std::uint64_t bytes);
  std::size_t streams() const { return streams_.load(); }

  void connectionOpened();
  void connectionClosed();
  std::size_t connections() const { return connections_.load(); }

  // The served snapshot's documents and their encoded forms.
  void setDocumentBytes(std::uint64_t bytes);
  void addDocumentBytes(std::uint64_t bytes);
  // The cache of compressed column files.
  void cacheGrew(std::uint64_t bytes);
  void cacheShrank(std::uint64_t bytes);

 private:
  void notePeak();

  const std::uint64_t bound_;
  std::atomic<std::uint64_t> reservedBytes_{0};
  std::atomic<std::size_t> streams_{0};
  std::atomic<std::size_t> connections_{0};
  std::atomic<std::uint64_t> documentBytes_{0};
  std::atomic<std::uint64_t> cacheBytes_{0};
  std::atomic<std::uint64_t> peak_{0};
};

}  // namespace mg::server
