/*
 * Runs queued jobs on a fixed set of threads, each owning one scratch that it lends to job after
 * job. One mutex guards the queue and the stop flag; submit adds at the back, run takes from the
 * front and works unlocked. Stopping discards what is still queued and waits only for jobs already
 * started.
 */
#include "server/http/CompressionPool.h"

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

#include "server/http/ContentCoding.h"

namespace mg::server {
namespace {

// Linux weighs nice 10 at about a tenth of nice 0: the loops come first,
// compression still moves.
constexpr int kCompressionNice = 10;

}  // namespace

ColumnFrameEncoder* CompressionScratch::frames() {
  if (!frames_) frames_ = std::make_unique<ColumnFrameEncoder>();
  // An encoder that failed to start is kept, so later calls give null until release() drops it.
  return frames_->ready() ? frames_.get() : nullptr;
}

void CompressionScratch::release() {
  // Swapping with an empty string gives up the capacity, which clear() may keep and holdsMemory()
  // would still count.
  frames_.reset();
  std::string().swap(plain);
  std::string().swap(frame);
}

std::size_t CompressionPool::allowedCpus() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  // hardware_concurrency() may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

CompressionPool::CompressionPool(std::size_t threads) {
  const std::size_t count = threads == 0 ? allowedCpus() : threads;
  for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { run(); });
}

CompressionPool::~CompressionPool() { stop(); }

void CompressionPool::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::size_t CompressionPool::queued() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void CompressionPool::stop() {
  // Outlives the lock, so the dropped jobs' captures are destroyed with the mutex free.
  std::deque<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
}

void CompressionPool::run() {
  // Per thread (the "process" of a thread id), not the whole server.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kCompressionNice);
  CompressionScratch scratch;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // False means a full idle second with no job and no stop.
      const bool woken = wake_.wait_for(lock, kIdleRelease, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) break;
      if (!woken) {
        if (scratch.holdsMemory()) {
          // Freeing happens unlocked so submit isn't held up; the next wait checks the queue
          // before sleeping, so no job is missed.
          lock.unlock();
          scratch.release();
          // Freed in this thread's arena: hand it back to the system.
          ::malloc_trim(0);
        }
        continue;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job(scratch);
  }
}

}  // namespace mg::server
