#include "server/HttpConnection.h"

#include <array>
#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include "server/RequestLog.h"
#include "server/ResponseHead.h"
#include "server/ServerWorker.h"

namespace mg::server {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;

// After the last answer the server reads what the client still sends, so that
// closing does not reset the connection before the client has read the
// answer; but not for long.
constexpr auto kDrainTimeout = std::chrono::milliseconds(2000);

constexpr std::size_t kMaxTargetBytes = 8192;
constexpr std::size_t kHeaderLimit = 16 * 1024;
constexpr std::size_t kReadBufferLimit = kHeaderLimit + 8 * 1024;
constexpr std::uint64_t kMaxRequestBody = 64 * 1024;
constexpr std::uint64_t kKeepAliveRequests = 100000;
constexpr std::size_t kDrainPiece = 4096;

// Pieces of the column file are produced as the connection takes them, so a
// development of millions of columns holds one piece in memory at a time.
constexpr std::size_t kColumnPieceBytes = 64 * 1024;

const std::shared_ptr<const std::string>& emptyBody() {
  static const auto body = std::make_shared<const std::string>();
  return body;
}

const std::shared_ptr<const std::string>& methodNotAllowedBody() {
  static const auto body = std::make_shared<const std::string>("method not allowed");
  return body;
}

bool isHttpError(const boost::system::error_code& error) {
  static const auto& category = http::make_error_code(http::error::end_of_stream).category();
  return error.category() == category;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, ServerWorker& worker,
                               const FrontContext& front)
    : socket_(std::move(socket)), worker_(worker), front_(front), buffer_(kReadBufferLimit) {
  registration_ = worker_.enlist(this);
}

HttpConnection::~HttpConnection() { worker_.discharge(registration_); }

void HttpConnection::start() {
  boost::system::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  readRequest();
}

void HttpConnection::closeIfOverdue(Clock::time_point now) {
  if (now > deadline_) close();
}

void HttpConnection::stopGracefully() {
  // An answer being written is finished first; finishAnswer then closes.
  if (phase_ != Phase::Writing) close();
}

void HttpConnection::readRequest() {
  phase_ = Phase::Reading;
  deadline_ = Clock::now() + front_.timeout;
  parser_.emplace();
  parser_->header_limit(kHeaderLimit);
  parser_->body_limit(kMaxRequestBody);
  http::async_read(socket_, buffer_, *parser_,
                   [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                     self->onRead(error);
                   });
}

void HttpConnection::onRead(const boost::system::error_code& error) {
  if (closed_) return;
  if (!error) {
    answerRequest();
    return;
  }
  // A client that went away, or timed out, gets no answer; bytes that are not
  // a request do.
  if (!isHttpError(error) || error == http::error::end_of_stream ||
      error == http::error::partial_message) {
    close();
    return;
  }
  if (error == http::error::body_limit) {
    refuse(413);
  } else if (error == http::error::header_limit || error == http::error::buffer_overflow) {
    // The parser sets the target once it has the whole request line: without
    // one, it was the line that ran over.
    refuse(parser_->get().target().empty() ? 414 : 400);
  } else {
    refuse(400);
  }
}

void HttpConnection::answerRequest() {
  const auto& request = parser_->get();
  started_ = Clock::now();
  ++served_;
  keepAlive_ = request.keep_alive() && served_ < kKeepAliveRequests && !worker_.stopping();
  headOnly_ = request.method() == http::verb::head;
  development_.reset();
  const auto target = request.target();
  if (target.size() > kMaxTargetBytes) {
    refuse(414);
    return;
  }
  if (request.method() != http::verb::get && !headOnly_) {
    logCode_ = "-";
    logArgument_ = "-";
    body_ = methodNotAllowedBody();
    send(405, kTextType, body_->size());
    return;
  }
  const auto snapshot = front_.source.current();
  Answer answer = answerDownload(std::string_view(target.data(), target.size()), *snapshot);
  logCode_ = std::move(answer.logCode);
  logArgument_ = std::move(answer.logArgument);
  if (answer.development) {
    development_ = std::move(answer.development);
    body_.reset();
    send(answer.status, kTextType, development_->byteSize());
    return;
  }
  body_ = answer.body ? std::move(answer.body) : emptyBody();
  send(answer.status, answer.contentType, body_->size());
}

void HttpConnection::refuse(int status) {
  started_ = Clock::now();
  logCode_ = "-";
  logArgument_ = "-";
  keepAlive_ = false;
  headOnly_ = false;
  development_.reset();
  body_ = emptyBody();
  send(status, kTextType, 0);
}

void HttpConnection::send(int status, std::string_view contentType, std::uint64_t length) {
  status_ = status;
  phase_ = Phase::Writing;
  deadline_ = Clock::now() + front_.timeout;

  const bool sameHead = !development_ && body_ == headBody_ && status == headStatus_ &&
                        keepAlive_ == headKeepAlive_;
  if (!sameHead) {
    writeResponseHead({status, contentType, length, keepAlive_}, head_);
    headBody_ = development_ ? nullptr : body_;
    headStatus_ = status;
    headKeepAlive_ = keepAlive_;
  }

  std::array<asio::const_buffer, 2> buffers{asio::buffer(head_), asio::const_buffer()};
  if (!headOnly_ && development_) {
    piece_ = development_->bytes(0, kColumnPieceBytes);
    streamed_ = piece_.size();
    buffers[1] = asio::buffer(piece_);
  } else if (!headOnly_) {
    buffers[1] = asio::buffer(*body_);
  }
  asio::async_write(socket_, buffers,
                    [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                      self->onWritten(error);
                    });
}

void HttpConnection::writeNextPiece() {
  deadline_ = Clock::now() + front_.timeout;
  piece_ = development_->bytes(streamed_, kColumnPieceBytes);
  if (piece_.empty()) {
    // The announced length cannot be met: the client sees the connection end
    // short of it, never a shorter file taken as whole.
    logAnswer();
    close();
    return;
  }
  streamed_ += piece_.size();
  asio::async_write(socket_, asio::buffer(piece_),
                    [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                      self->onWritten(error);
                    });
}

void HttpConnection::onWritten(const boost::system::error_code& error) {
  if (error || closed_) {
    logAnswer();
    close();
    return;
  }
  if (development_ && !headOnly_ && streamed_ < development_->byteSize()) {
    writeNextPiece();
    return;
  }
  finishAnswer();
}

void HttpConnection::logAnswer() {
  if (!front_.log) return;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
  front_.log(requestLogLine(logCode_, logArgument_, status_, ms));
}

void HttpConnection::finishAnswer() {
  logAnswer();
  development_.reset();
  piece_.clear();
  if (worker_.stopping()) {
    close();
  } else if (keepAlive_) {
    readRequest();
  } else {
    drainAndClose();
  }
}

void HttpConnection::drainAndClose() {
  phase_ = Phase::Draining;
  deadline_ = Clock::now() + std::min(front_.timeout, kDrainTimeout);
  boost::system::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  drainSome();
}

void HttpConnection::drainSome() {
  buffer_.clear();
  socket_.async_read_some(buffer_.prepare(kDrainPiece),
                          [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                            if (error || self->closed_) {
                              self->close();
                              return;
                            }
                            self->drainSome();
                          });
}

void HttpConnection::close() {
  if (closed_) return;
  closed_ = true;
  boost::system::error_code ignored;
  socket_.close(ignored);
}

}  // namespace mg::server
