#include "server/DataServer.h"

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "server/Answer.h"
#include "server/RequestLog.h"

namespace mg::server {
namespace {

using Clock = std::chrono::steady_clock;

// What the handler learnt about the request, kept for the logger, which
// cpp-httplib calls on the same thread once the answer is written. Requests
// that never reach the handler (a broken request line) leave it unset.
struct RequestNote {
  bool set = false;
  Clock::time_point start;
  std::string code;
  std::string argument;
};
thread_local RequestNote note;

constexpr std::size_t kMaxRequestBody = 64 * 1024;
constexpr int kListenBacklog = 4096;
constexpr std::size_t kKeepAliveRequests = 100000;

// Pieces of the column file are produced as the connection takes them, so a
// development of millions of columns holds one piece in memory at a time.
constexpr std::size_t kColumnPieceBytes = 64 * 1024;

void streamColumns(httplib::Response& res, std::shared_ptr<const ColumnDevelopment> development) {
  const auto size = static_cast<std::size_t>(development->byteSize());
  res.set_content_provider(size, std::string(kTextType),
                           [development](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             const std::string piece =
                                 development->bytes(offset, std::min(length, kColumnPieceBytes));
                             return !piece.empty() && sink.write(piece.data(), piece.size());
                           });
}

}  // namespace

// cpp-httplib, as Debian builds it, listens with a backlog of 5. Under a burst
// of new connections the kernel then drops handshakes, and their first
// requests wait a second for the retransmission; listening again on the bound
// socket widens the queue.
class HttpFront : public httplib::Server {
public:
  bool widenBacklog() { return ::listen(svr_sock_, kListenBacklog) == 0; }
};

void logToStderr(std::string_view line) {
  std::string out(line);
  out += '\n';
  const char* p = out.data();
  std::size_t left = out.size();
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

std::size_t DataServer::defaultThreads() {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(128, cores * 16);
}

DataServer::DataServer(SnapshotSource& source, LogSink log)
    : source_(source), log_(std::move(log)), http_(std::make_unique<HttpFront>()) {}

DataServer::~DataServer() { stop(); }

void DataServer::install() {
  http_->set_tcp_nodelay(true);
  http_->set_keep_alive_max_count(kKeepAliveRequests);
  http_->set_payload_max_length(kMaxRequestBody);

  // Every request is answered here, whatever its path, so that each one is
  // read by the same code that the in-memory tests check.
  http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    note.set = true;
    note.start = Clock::now();
    if (req.method != "GET" && req.method != "HEAD") {
      note.code = "-";
      note.argument = "-";
      res.status = 405;
      res.set_content("method not allowed", std::string(kTextType));
      return httplib::Server::HandlerResponse::Handled;
    }
    const auto snapshot = source_.current();
    Answer answer = answerDownload(req.target, *snapshot);
    note.code = std::move(answer.logCode);
    note.argument = std::move(answer.logArgument);
    res.status = answer.status;
    if (answer.development) {
      streamColumns(res, answer.development);
      return httplib::Server::HandlerResponse::Handled;
    }
    res.set_content(*answer.body, std::string(answer.contentType));
    return httplib::Server::HandlerResponse::Handled;
  });

  http_->set_logger([this](const httplib::Request&, const httplib::Response& res) {
    double ms = 0;
    std::string_view code = "-", argument = "-";
    if (note.set) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - note.start).count();
      code = note.code;
      argument = note.argument;
    }
    if (log_) log_(requestLogLine(code, argument, res.status, ms));
    note.set = false;
  });
}

std::optional<int> DataServer::bind(const ServeOptions& options) {
  const std::size_t threads = options.threads ? options.threads : defaultThreads();
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  install();
  int port = options.port;
  if (options.port == 0) {
    port = http_->bind_to_any_port(options.bind);
    if (port <= 0) port = -1;
  } else if (!http_->bind_to_port(options.bind, options.port)) {
    port = -1;
  }
  if (port > 0 && !http_->widenBacklog()) port = -1;
  if (port < 0) {
    error_ = "cannot listen on " + options.bind + ":" + std::to_string(options.port);
    return std::nullopt;
  }
  return port;
}

bool DataServer::run() {
  state_ = 1;
  const bool ok = stopRequested_ ? true : http_->listen_after_bind();
  state_ = 2;
  return ok || stopRequested_;
}

void DataServer::stop() {
  stopRequested_ = true;
  // cpp-httplib ignores a stop that comes before its accept loop has started,
  // so wait for that loop (or for run() to have ended) first.
  while (state_ == 1 && !http_->is_running()) std::this_thread::yield();
  http_->stop();
  while (state_ == 1) std::this_thread::yield();
}

}  // namespace mg::server
