#pragma once
// The threads that compress on behalf of every connection: column files in
// pieces, and the encoded forms of documents. Shared by all serving loops,
// so compression never runs on a loop and a document answer never waits
// behind someone's 81 MB download.
//
// Jobs run in the order they came. A stream submits its next piece only
// once the last one is written, so with many streams each gets its turn
// and goes on at a steady pace however busy the pool is.
//
// The threads run at a lower priority than the loops: when the CPUs are
// short, answering documents comes first, yet compression still gets its
// share and never stops.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/http/ColumnFrames.h"

namespace mg::server {

// What a pool thread lends each job it runs. Made on first use and let go
// when the pool has been idle a while, so a server that has served a crowd
// returns to the memory it had before.
class CompressionScratch {
 public:
  CompressionScratch() = default;
  ~CompressionScratch() { release(); }
  CompressionScratch(const CompressionScratch&) = delete;
  CompressionScratch& operator=(const CompressionScratch&) = delete;

  // The encoder of the column files' frames; null when it cannot be made.
  ColumnFrameEncoder* frames();
  std::string plain;  // room for one piece of plain bytes
  std::string frame;  // room for the frame of one piece, at its worst
  bool holdsMemory() const { return frames_ || plain.capacity() > 0 || frame.capacity() > 0; }
  void release();

 private:
  std::unique_ptr<ColumnFrameEncoder> frames_;
};

class CompressionPool {
 public:
  using Job = std::function<void(CompressionScratch&)>;

  // `threads` 0: one per CPU the process may use.
  explicit CompressionPool(std::size_t threads = 0);
  ~CompressionPool();
  CompressionPool(const CompressionPool&) = delete;
  CompressionPool& operator=(const CompressionPool&) = delete;

  std::size_t threads() const { return threads_.size(); }
  // From any thread. After stop() jobs are dropped (their captures released).
  void submit(Job job);
  // Jobs waiting for a thread (not those running).
  std::size_t queued() const;
  // After this long without a job a thread lets go of its scratch.
  static constexpr auto kIdleRelease = std::chrono::seconds(1);
  // Lets the running jobs finish and joins the threads.
  void stop();

  // The CPUs this process may run on, which taskset or a container may have
  // cut below the machine's.
  static std::size_t allowedCpus();

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace mg::server
