#include "server/http/HttpConnection.h"

#include <array>
#include <cstdio>
#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include "server/http/RequestLog.h"
#include "server/http/ResponseHead.h"
#include "server/http/ServerWorker.h"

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
// A column file this large is compressed with helper threads.
constexpr std::uint64_t kLongStreamBytes = 8u << 20;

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
    // one, it was the line that ran over, else the header fields.
    refuse(parser_->get().target().empty() ? 414 : 431);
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
  coding_ = ContentCoding::Identity;
  cacheControl_ = {};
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
  // HTTP/1.1 makes Host mandatory; a request without it is malformed.
  if (request.version() >= 11 && request.find(http::field::host) == request.end()) {
    refuse(400);
    return;
  }
  const auto snapshot = front_.source.current();
  Answer answer = answerDownload(std::string_view(target.data(), target.size()), *snapshot);
  if (answer.status == 404 && front_.site) {
    if (auto file = front_.site->answer(std::string_view(target.data(), target.size()))) answer = std::move(*file);
  }
  logCode_ = std::move(answer.logCode);
  logArgument_ = std::move(answer.logArgument);
  const auto accepted = request[http::field::accept_encoding];
  const ContentCoding coding =
      answer.status == 200 ? chooseCoding(std::string_view(accepted.data(), accepted.size())) : ContentCoding::Identity;
  if (answer.development) {
    development_ = std::move(answer.development);
    body_.reset();
    // An encoded column file goes in chunks, which HTTP/1.0 does not have:
    // such a client gets it plain, with its length.
    coding_ = request.version() >= 11 ? coding : ContentCoding::Identity;
    send(answer.status, kTextType, development_->byteSize());
    return;
  }
  body_ = answer.body ? std::move(answer.body) : emptyBody();
  if (auto packed = worker_.encodedBody(body_, coding)) {
    body_ = std::move(packed);
    coding_ = coding;
  }
  cacheControl_ = answer.cacheControl;
  send(answer.status, answer.contentType, body_->size());
}

void HttpConnection::refuse(int status) {
  started_ = Clock::now();
  logCode_ = "-";
  logArgument_ = "-";
  keepAlive_ = false;
  headOnly_ = false;
  development_.reset();
  coding_ = ContentCoding::Identity;
  cacheControl_ = {};
  body_ = emptyBody();
  send(status, kTextType, 0);
}

void HttpConnection::send(int status, std::string_view contentType, std::uint64_t length) {
  status_ = status;
  phase_ = Phase::Writing;
  deadline_ = Clock::now() + front_.timeout;

  // An encoded column file goes in chunks: its encoded length is known only
  // at its end.
  const bool chunked = development_ && coding_ != ContentCoding::Identity;
  const bool sameHead = !development_ && body_ == headBody_ && status == headStatus_ &&
                        keepAlive_ == headKeepAlive_;
  if (!sameHead) {
    writeResponseHead({status, contentType, length, keepAlive_, codingName(coding_), chunked, cacheControl_}, head_);
    headBody_ = development_ ? nullptr : body_;
    headStatus_ = status;
    headKeepAlive_ = keepAlive_;
  }

  std::array<asio::const_buffer, 2> buffers{asio::buffer(head_), asio::const_buffer()};
  if (!headOnly_ && development_) {
    streamed_ = 0;
    ended_ = false;
    encoder_ = chunked ? std::make_unique<BodyEncoder>(coding_, development_->byteSize() >= kLongStreamBytes) : nullptr;
    if (!producePiece()) {
      logAnswer();
      close();
      return;
    }
    buffers[1] = asio::buffer(piece_);
  } else if (!headOnly_) {
    buffers[1] = asio::buffer(*body_);
  }
  asio::async_write(socket_, buffers,
                    [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                      self->onWritten(error);
                    });
}

bool HttpConnection::producePiece() {
  const std::uint64_t size = development_->byteSize();
  if (!encoder_) {
    piece_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kColumnPieceBytes, size - streamed_)));
    const std::size_t made = development_->write(streamed_, piece_.data(), piece_.size());
    streamed_ += made;
    return made > 0 || size == 0;
  }
  // Plain pieces go through the encoder until it gives bytes out (it may
  // hold a few pieces back) or the file ends; each output is one chunk.
  piece_.clear();
  std::string& encoded = encoded_;
  encoded.clear();
  while (encoded.empty() && !ended_) {
    plain_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kColumnPieceBytes, size - streamed_)));
    const std::size_t made = development_->write(streamed_, plain_.data(), plain_.size());
    if (made != plain_.size()) return false;
    streamed_ += made;
    const bool last = streamed_ >= size;
    if (!encoder_->encode(std::string_view(plain_.data(), made), last, encoded)) return false;
    ended_ = last;
  }
  if (!encoded.empty()) {
    char length[20];
    const int n = std::snprintf(length, sizeof length, "%zx\r\n", encoded.size());
    piece_.append(length, static_cast<std::size_t>(n));
    piece_ += encoded;
    piece_ += "\r\n";
  }
  if (ended_) piece_ += "0\r\n\r\n";
  return true;
}

void HttpConnection::writeNextPiece() {
  deadline_ = Clock::now() + front_.timeout;
  if (!producePiece() || piece_.empty()) {
    // The announced length cannot be met: the client sees the connection end
    // short of it, never a shorter file taken as whole.
    logAnswer();
    close();
    return;
  }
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
  if (development_ && !headOnly_ && (encoder_ ? !ended_ : streamed_ < development_->byteSize())) {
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
  encoder_.reset();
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
