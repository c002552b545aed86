#include "server/http/HttpFront.h"

#include <boost/asio/post.hpp>
#include <chrono>
#include <thread>

namespace mg::server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Under a burst of new connections a short listen queue makes the kernel
// drop handshakes, whose first requests then wait a second for the
// retransmission.
constexpr int kListenBacklog = 4096;
// Out of descriptors, accepting again at once would only spin.
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);

}  // namespace

HttpFront::HttpFront(SnapshotSource& source, const LogSink& log) : front_{source, log} {}

std::optional<int> HttpFront::bind(const ServeOptions& options, std::string& error) {
  const std::string& address = options.bind;
  const int port = options.port;
  boost::system::error_code ec;
  const auto ip = asio::ip::make_address(address, ec);
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  if (!ec) acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(kListenBacklog, ec);
  const auto local = ec ? tcp::endpoint() : acceptor_.local_endpoint(ec);
  if (ec) {
    error = "cannot listen on " + address + ":" + std::to_string(port);
    acceptor_.close(ec);
    return std::nullopt;
  }
  front_.timeout = std::max(options.requestTimeout, std::chrono::milliseconds(1));
  keepHeapsTight();
  memory_ = std::make_unique<ServerMemory>(std::max(options.maxMemory, kMinMaxMemory));
  pool_ = std::make_unique<CompressionPool>(options.compressionThreads);
  served_ = std::make_unique<ServedSnapshots>(memory_.get());
  // An eighth of the bound, at most 64 MiB: the largest files of a few
  // dozen popular coupons.
  const std::uint64_t budget =
      options.developmentCache ? *options.developmentCache : std::min<std::uint64_t>(64ull << 20, memory_->bound() / 8);
  developments_ = std::make_unique<DevelopmentCache>(budget, memory_.get());
  front_.developments = developments_.get();
  front_.memory = memory_.get();
  front_.pool = pool_.get();
  front_.served = served_.get();
  front_.documentCaching = "public, max-age=" + std::to_string(std::max(0, options.cacheSeconds));
  front_.site = options.site;
  for (std::size_t i = 0; i < std::max<std::size_t>(1, options.threads); ++i)
    workers_.push_back(std::make_unique<ServerWorker>(front_));
  accept();
  return local.port();
}

void HttpFront::run() {
  std::vector<std::thread> threads;
  for (auto& worker : workers_) threads.emplace_back([&worker] { worker->run(); });
  acceptContext_.run();
  for (auto& thread : threads) thread.join();
  // Every connection has ended, so no job is left that a loop waits for.
  if (pool_) pool_->stop();
}

void HttpFront::requestStop() {
  asio::post(acceptContext_, [this] {
    stopping_ = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    retry_.cancel();
  });
  for (auto& worker : workers_) {
    ServerWorker* w = worker.get();
    asio::post(w->context(), [w] { w->beginStop(); });
  }
}

void HttpFront::accept() {
  ServerWorker& worker = *workers_[next_];
  next_ = (next_ + 1) % workers_.size();
  acceptor_.async_accept(worker.context(), [this, &worker](const boost::system::error_code& error,
                                                           tcp::socket socket) {
    if (stopping_ || error == asio::error::operation_aborted) return;
    if (error) {
      retry_.expires_after(kAcceptRetry);
      retry_.async_wait([this](const boost::system::error_code& waited) {
        if (!waited && !stopping_) accept();
      });
      return;
    }
    asio::post(worker.context(),
               [&worker, peer = std::move(socket)]() mutable { worker.adopt(std::move(peer)); });
    accept();
  });
}

}  // namespace mg::server
