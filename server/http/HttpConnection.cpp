#include "server/http/HttpConnection.h"

#include <malloc.h>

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
// An encoded column file goes in larger pieces, each its own zstd frame:
// larger frames compress better, smaller ones hold less per slow reader.
// Whole lines, so that every frame starts at a line (server/http/ColumnFrames.h).
constexpr std::size_t kEncodedPieceBytes = (256 * 1024 / kLineBytes) * kLineBytes;
// In zstd, a development whose fastest factors make a block of at least
// this many bytes (and at most kMostReusablePieceBytes) goes in pieces of
// that block instead: every such piece changes from line to line as the one
// before, so its frame is the last one with another first line put in
// (server/http/ColumnFrames.h).
constexpr std::uint64_t kLeastBlockPieceBytes = 32 * 1024;
// The frames of a zstd stream gathered into one chunk, for one hand-off to
// the pool and one write for several: about what a slow reader holds (as
// much as one frame of a 256 KiB piece did), at most kMaxFrameBytes, what
// it is charged.
constexpr std::size_t kChunkBytes = 16u << 10;
static_assert(kChunkBytes <= kMaxFrameBytes);
// gzip's own state (its window, hash chains and output buffer) with its
// pending output.
constexpr std::uint64_t kGzipStreamBytes = 640u << 10;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// If-None-Match: "*" or a list of tags; a weak tag compares by its text.
bool tagListed(std::string_view header, std::string_view tag) {
  while (!header.empty()) {
    const auto comma = header.find(',');
    std::string_view entry = trimmed(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    if (entry == "*") return true;
    if (entry.starts_with("W/")) entry.remove_prefix(2);
    if (entry == tag) return true;
  }
  return false;
}

constexpr std::string_view kNoStore = "no-store";

const std::shared_ptr<const std::string>& emptyBody() {
  static const auto body = std::make_shared<const std::string>();
  return body;
}

const std::shared_ptr<const std::string>& busyBody() {
  static const auto body = std::make_shared<const std::string>(kBusyText);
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

std::uint64_t columnStreamBytes(ContentCoding coding, bool fromCache, const ColumnDevelopment& development) {
  std::uint64_t held = development.heldBytes();
  if (fromCache) return held;
  switch (coding) {
    case ContentCoding::Zstd: return held + kMaxFrameBytes;
    case ContentCoding::Gzip: return held + kGzipStreamBytes;
    case ContentCoding::Identity: break;
  }
  return held + kColumnPieceBytes;
}

std::size_t zstdPieceBytes(const ColumnDevelopment& development) {
  const std::uint64_t bytes = development.blockLines(kMostReusablePieceBytes / kLineBytes) * kLineBytes;
  return bytes >= kLeastBlockPieceBytes ? static_cast<std::size_t>(bytes) : kEncodedPieceBytes;
}

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, ServerWorker& worker,
                               const FrontContext& front)
    : socket_(std::move(socket)), worker_(worker), front_(front), buffer_(kReadBufferLimit) {
  registration_ = worker_.enlist(this);
  if (front_.memory) front_.memory->connectionOpened();
}

HttpConnection::~HttpConnection() {
  endStream();
  if (front_.memory) front_.memory->connectionClosed();
  worker_.discharge(registration_);
}

void HttpConnection::start() {
  boost::system::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  readRequest();
}

void HttpConnection::closeIfOverdue(Clock::time_point now) {
  // A connection waiting for the pool has no deadline of its own, but the
  // end of the stop's grace (now at its largest) still closes it.
  if (now > deadline_ || now == Clock::time_point::max()) close();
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
  etag_ = {};
  caching_ = kNoStore;
  varies_ = false;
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
  // HTTP/1.1 makes Host mandatory; a request without it, or with more than
  // one (which a proxy and this server could read differently), is malformed.
  const auto hosts = request.count(http::field::host);
  if (hosts > 1 || (request.version() >= 11 && hosts == 0)) {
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
    // An encoded column file goes in chunks, which HTTP/1.0 does not have:
    // such a client gets it plain, with its length.
    const ContentCoding streamCoding = request.version() >= 11 && front_.pool ? coding : ContentCoding::Identity;
    cachedFile_.reset();
    if (streamCoding == ContentCoding::Zstd && front_.developments && !headOnly_)
      cachedFile_ = front_.developments->find(answer.developmentKey);
    const std::uint64_t reserve = columnStreamBytes(streamCoding, cachedFile_ != nullptr, *answer.development);
    if (!headOnly_ && front_.memory && !front_.memory->reserveStream(reserve)) {
      busy();
      return;
    }
    if (!headOnly_) streamReserve_ = front_.memory ? reserve : 0;
    developmentKey_ = std::move(answer.developmentKey);
    recording_ = !headOnly_ && !cachedFile_ && streamCoding == ContentCoding::Zstd && front_.developments &&
                 front_.developments->beginRecording(developmentKey_);
    recordReserved_ = recording_;
    recordWhole_ = false;
    development_ = std::move(answer.development);
    body_.reset();
    coding_ = streamCoding;
    send(answer.status, kTextType, development_->byteSize());
    return;
  }
  body_ = answer.body ? std::move(answer.body) : emptyBody();
  // The served snapshot is held for the whole answer: its forms die with it,
  // and a change of the store may drop every other owner meanwhile.
  std::shared_ptr<const ServedSnapshot> served;
  DocumentForms* forms = answer.forms.get();  // a file of the browser app
  if (!forms && answer.status == 200 && !answer.document.empty() && front_.served) {
    served = front_.served->servedFor(snapshot);
    forms = served->find(answer.document);
  }
  if (forms) {
    bool coming = false;
    if (auto packed = forms->encoded(coding, front_.pool, front_.memory, &coming)) {
      body_ = std::move(packed);
      coding_ = coding;
    } else {
      body_ = forms->plain();
    }
    etag_ = forms->tag(coding_);
    // A plain answer given while the encoded form is made is not to be kept
    // by a cache in that form's place.
    caching_ = coming ? kNoStore : !answer.cacheControl.empty() ? answer.cacheControl : front_.documentCaching;
    varies_ = forms->encodable();
    const auto condition = request[http::field::if_none_match];
    if (!condition.empty() && tagListed(std::string_view(condition.data(), condition.size()), etag_)) {
      body_ = emptyBody();
      headOnly_ = true;
      send(304, answer.contentType, 0);
      return;
    }
  }
  send(answer.status, answer.contentType, body_->size());
}

void HttpConnection::busy() {
  // Past the memory bound: the client may come back, and the connection
  // goes on for its next request.
  development_.reset();
  coding_ = ContentCoding::Identity;
  body_ = busyBody();
  writeResponseHead({503, kTextType, body_->size(), keepAlive_, {}, false, false, {}, kNoStore, kBusyRetrySeconds},
                    head_);
  headBody_ = nullptr;
  headStatus_ = 0;
  status_ = 503;
  phase_ = Phase::Writing;
  deadline_ = Clock::now() + front_.timeout;
  std::array<asio::const_buffer, 2> buffers{asio::buffer(head_), asio::buffer(*body_)};
  asio::async_write(socket_, buffers,
                    [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                      self->onWritten(error);
                    });
}

void HttpConnection::refuse(int status) {
  started_ = Clock::now();
  logCode_ = "-";
  logArgument_ = "-";
  keepAlive_ = false;
  headOnly_ = false;
  development_.reset();
  coding_ = ContentCoding::Identity;
  caching_ = kNoStore;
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
  // A 304's head carries its document's tag, which the body does not tell.
  const bool sameHead = !development_ && status != 304 && body_ == headBody_ && status == headStatus_ &&
                        keepAlive_ == headKeepAlive_ && caching_ == headCaching_;
  if (!sameHead) {
    writeResponseHead({status, contentType, length, keepAlive_, codingName(coding_), chunked, varies_, etag_,
                       development_ ? kNoStore : caching_},
                      head_);
    headBody_ = development_ || status == 304 ? nullptr : body_;
    headStatus_ = status;
    headKeepAlive_ = keepAlive_;
    headCaching_ = caching_;
  }

  std::array<asio::const_buffer, 2> buffers{asio::buffer(head_), asio::const_buffer()};
  if (!headOnly_ && chunked) {
    streamed_ = 0;
    ended_ = false;
    headSent_ = false;
    encoder_ = coding_ == ContentCoding::Gzip ? std::make_unique<BodyEncoder>(coding_) : nullptr;
    requestEncodedPiece();
    return;
  }
  if (!headOnly_ && development_) {
    streamed_ = 0;
    ended_ = false;
    encoder_.reset();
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
  piece_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kColumnPieceBytes, size - streamed_)));
  const std::size_t made = development_->write(streamed_, piece_.data(), piece_.size());
  streamed_ += made;
  return made > 0 || size == 0;
}

void HttpConnection::requestEncodedPiece() {
  if (cachedFile_) {
    // Already encoded: the next slice of the cached frames, on the loop.
    const std::string_view file(*cachedFile_);
    slice_ = file.substr(static_cast<std::size_t>(streamed_), kEncodedPieceBytes);
    streamed_ += slice_.size();
    ended_ = streamed_ >= file.size();
    char length[20];
    const int n = std::snprintf(length, sizeof length, "%zx\r\n", slice_.size());
    chunkHead_.assign(length, static_cast<std::size_t>(n));
    chunkTail_ = ended_ ? "\r\n0\r\n\r\n" : "\r\n";
    onPieceEncoded(true);
    return;
  }
  // The pool may take a while when many streams share it; the wait is not
  // the client's, so no deadline runs meanwhile.
  deadline_ = Clock::time_point::max();
  encoding_ = true;
  auto guard = asio::make_work_guard(worker_.context());
  front_.pool->submit([self = shared_from_this(), guard = std::move(guard)](CompressionScratch& scratch) mutable {
    const bool ok = !self->closed_ && self->encodeNextPiece(scratch);
    auto executor = guard.get_executor();
    asio::post(executor, [self = std::move(self), ok] { self->onPieceEncoded(ok); });
    guard.reset();
  });
}

bool HttpConnection::encodeNextPiece(CompressionScratch& scratch) {
  const std::uint64_t size = development_->byteSize();
  const std::size_t piece = encoder_ ? kEncodedPieceBytes : zstdPieceBytes(*development_);
  encoded_.clear();
  // zstd: frames made into scratch.frame so far, the plain bytes they hold,
  // the last one's size, and whether each was the one before made again.
  std::size_t batched = 0, plainTaken = 0, lastFrame = 0;
  bool allReused = true;
  // Another frame in the same chunk while one more like the last keeps it
  // within kChunkBytes and the job stays short: a piece's worth of plain
  // bytes, or four when every frame was made again, which costs little.
  auto takeAnother = [&] {
    if (batched == 0) return true;
    const std::size_t plainBudget = allReused ? 4 * kEncodedPieceBytes : kEncodedPieceBytes;
    return batched + lastFrame <= kChunkBytes && plainTaken < plainBudget;
  };
  // gzip may hold a few pieces back before it gives bytes out.
  while (!ended_ && (encoder_ ? encoded_.empty() : takeAnother())) {
    // Up to the next multiple of the piece, where a frame cut short by its
    // limit left the last one.
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(piece - streamed_ % piece, size - streamed_));
    scratch.plain.resize(length);
    const std::size_t made = development_->write(streamed_, scratch.plain.data(), length);
    if (made != length) return false;
    const std::string_view plain(scratch.plain.data(), made);
    if (encoder_) {
      streamed_ += made;
      if (!encoder_->encode(plain, streamed_ >= size, encoded_)) return false;
    } else if (made > 0) {
      ColumnFrameEncoder* frames = scratch.frames();
      if (!frames) return false;
      const std::size_t room = batched + frameRoom(made);
      if (scratch.frame.size() < room) scratch.frame.resize(room);
      const bool atLineStart = streamed_ % kLineBytes == 0;
      std::size_t taken = 0;
      const std::size_t frameBytes = frames->encodeWithin(plain, atLineStart, kMaxFrameBytes, scratch.frame.data() + batched,
                                                          scratch.frame.size() - batched, taken);
      if (frameBytes == 0) return false;
      // A frame past the charge waits for the next chunk, made again then.
      if (batched + frameBytes > kMaxFrameBytes) {
        if (batched == 0) return false;
        break;
      }
      streamed_ += taken;
      batched += frameBytes;
      plainTaken += taken;
      lastFrame = frameBytes;
      allReused = allReused && frames->lastReused();
    }
    ended_ = streamed_ >= size;
  }
  if (batched > 0) {
    // Copied out at its size, at most kMaxFrameBytes, what the stream was
    // charged for: room of that size exactly, not the doubling of a growing
    // string.
    if (encoded_.capacity() < batched) {
      std::string fitted;
      fitted.reserve(batched);
      encoded_.swap(fitted);
    }
    encoded_.assign(scratch.frame.data(), batched);
  }
  if (recording_ && !encoded_.empty()) {
    // Past what an entry may hold the copy is let go at once; the stream
    // goes on regardless.
    if (record_.size() + encoded_.size() > DevelopmentCache::kMaxEntryBytes) {
      std::string().swap(record_);
      recording_ = false;
    } else {
      record_ += encoded_;
    }
  }
  chunkHead_.clear();
  chunkTail_.clear();
  if (!encoded_.empty()) {
    char length[20];
    const int n = std::snprintf(length, sizeof length, "%zx\r\n", encoded_.size());
    chunkHead_.assign(length, static_cast<std::size_t>(n));
    chunkTail_ = "\r\n";
  }
  if (ended_) chunkTail_ += "0\r\n\r\n";
  return true;
}

void HttpConnection::onPieceEncoded(bool ok) {
  encoding_ = false;
  if (closed_) {
    logAnswer();
    endStream();
    return;
  }
  if (!ok) {
    // The client sees the chunks end short of the last one, never a
    // shorter file taken as whole.
    logAnswer();
    close();
    endStream();
    return;
  }
  deadline_ = Clock::now() + front_.timeout;
  const asio::const_buffer bytes = cachedFile_ ? asio::const_buffer(slice_.data(), slice_.size())
                                                : asio::const_buffer(encoded_.data(), encoded_.size());
  std::array<asio::const_buffer, 4> buffers{asio::const_buffer(), asio::buffer(chunkHead_), bytes,
                                            asio::buffer(chunkTail_)};
  if (!headSent_) buffers[0] = asio::buffer(head_);
  headSent_ = true;
  asio::async_write(socket_, buffers,
                    [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                      self->onWritten(error);
                    });
}

void HttpConnection::endStream() {
  if (encoding_) return;  // the pool still works on it; its post ends it
  encoder_.reset();
  std::string().swap(encoded_);
  cachedFile_.reset();
  slice_ = {};
  // The room of a recording is given back either way; only a file that
  // went out whole, and fitted, is kept.
  if (recordReserved_) {
    if (recording_ && recordWhole_) front_.developments->finishRecording(developmentKey_, std::move(record_));
    else front_.developments->abandonRecording(developmentKey_);
  }
  recording_ = recordWhole_ = recordReserved_ = false;
  std::string().swap(record_);
  developmentKey_.clear();
  if (streamReserve_ == 0 || !front_.memory) return;
  front_.memory->releaseStream(streamReserve_);
  streamReserve_ = 0;
  // The last stream gone: what the frames took goes back to the system.
  // Off the loop: trimming walks the heap.
  if (front_.memory->streams() == 0 && front_.pool) front_.pool->submit([](CompressionScratch&) { ::malloc_trim(0); });
}

void HttpConnection::writeNextPiece() {
  deadline_ = Clock::now() + front_.timeout;
  if (coding_ != ContentCoding::Identity) {
    requestEncodedPiece();
    return;
  }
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
    endStream();
    return;
  }
  const bool encoded = coding_ != ContentCoding::Identity;
  if (development_ && !headOnly_ && (encoded ? !ended_ : streamed_ < development_->byteSize())) {
    writeNextPiece();
    return;
  }
  if (development_ && encoded) recordWhole_ = true;
  finishAnswer();
}

void HttpConnection::logAnswer() {
  if (!front_.log) return;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
  front_.log(requestLogLine(logCode_, logArgument_, status_, ms));
}

void HttpConnection::finishAnswer() {
  logAnswer();
  endStream();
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
