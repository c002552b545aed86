#include "server/http/DataServer.h"

#include "server/http/CompressionPool.h"
#include "server/http/HttpFront.h"

namespace mg::server {

std::size_t DataServer::defaultThreads() {
  // One loop per CPU the process may run on: more only take turns.
  return CompressionPool::allowedCpus();
}

DataServer::DataServer(SnapshotSource& source, LogSink log)
    : source_(source), log_(std::move(log)), http_(std::make_unique<HttpFront>(source_, log_)) {}

DataServer::~DataServer() { stop(); }

const ServerMemory* DataServer::memory() const { return http_->memory(); }

const DevelopmentCache* DataServer::developments() const { return http_->developments(); }

std::optional<int> DataServer::bind(const ServeOptions& options) {
  ServeOptions chosen = options;
  if (chosen.threads == 0) chosen.threads = defaultThreads();
  return http_->bind(chosen, error_);
}

bool DataServer::run() {
  state_ = RunState::Running;
  const bool ok = stopRequested_ || http_->bound();
  if (!stopRequested_ && http_->bound()) http_->run();
  {
    std::lock_guard lock(finishedMutex_);
    state_ = RunState::Finished;
  }
  finished_.notify_all();
  return ok;
}

void DataServer::stop() {
  // run() checks the request after announcing itself, and this looks for
  // run() after making the request, so one of the two always sees the other.
  if (stopRequested_.exchange(true)) {
    if (state_ != RunState::Running) return;
  } else if (state_ == RunState::Running) {
    http_->requestStop();
  }
  std::unique_lock lock(finishedMutex_);
  finished_.wait(lock, [this] { return state_ != RunState::Running; });
}

}  // namespace mg::server
