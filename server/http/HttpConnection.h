#pragma once
// One client connection: reads requests with Beast's parser, answers each
// from the snapshot, writes one log line per answer, and keeps the
// connection for the next request until the client, the request limit, a
// deadline or the server's stop ends it.
//
// The request target goes to answerDownload exactly as it came off the wire;
// the parser only splits the message. A document's body is the snapshot's own
// string, written after the head in one gathered write.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/Answer.h"
#include "server/http/ContentCoding.h"
#include "server/http/RequestLog.h"
#include "server/store/SnapshotSource.h"
#include "server/web/SiteFiles.h"

namespace mg::server {

class ServerWorker;

// What every connection answers from.
struct FrontContext {
  SnapshotSource& source;
  const LogSink& log;
  // For reading a request and for writing each piece of an answer.
  std::chrono::milliseconds timeout{5000};
  std::shared_ptr<const web::SiteFiles> site;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
  using Clock = std::chrono::steady_clock;

  HttpConnection(boost::asio::ip::tcp::socket socket, ServerWorker& worker,
                 const FrontContext& front);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  void start();
  // Called by the worker's sweep and stop, on the worker's thread.
  void closeIfOverdue(Clock::time_point now);
  void stopGracefully();

private:
  enum class Phase { Reading, Writing, Draining };
  using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

  void readRequest();
  void onRead(const boost::system::error_code& error);
  void answerRequest();
  void refuse(int status);
  void send(int status, std::string_view contentType, std::uint64_t length);
  // Fills piece_ with the next bytes of the column file, framed as chunks
  // when encoded; false when the file cannot be produced further.
  bool producePiece();
  void writeNextPiece();
  void onWritten(const boost::system::error_code& error);
  void logAnswer();
  void finishAnswer();
  void drainAndClose();
  void drainSome();
  void close();

  boost::asio::ip::tcp::socket socket_;
  ServerWorker& worker_;
  const FrontContext& front_;
  std::list<HttpConnection*>::iterator registration_;

  Phase phase_ = Phase::Reading;
  Clock::time_point deadline_;
  bool closed_ = false;
  std::uint64_t served_ = 0;

  boost::beast::flat_buffer buffer_;
  std::optional<Parser> parser_;

  // The answer being written.
  Clock::time_point started_;
  int status_ = 0;
  bool keepAlive_ = true;
  bool headOnly_ = false;
  std::string logCode_;
  std::string logArgument_;
  std::shared_ptr<const std::string> body_;
  std::shared_ptr<const ColumnDevelopment> development_;
  std::uint64_t streamed_ = 0;
  std::string piece_;
  // An encoded column file: plain bytes go through the encoder into piece_.
  ContentCoding coding_ = ContentCoding::Identity;
  std::string_view cacheControl_;  // of the answer being sent; none when empty
  std::unique_ptr<BodyEncoder> encoder_;
  std::string plain_;
  std::string encoded_;
  bool ended_ = false;  // the last chunk is out

  // The head last written, kept for the next answer with the same body. The
  // body is held so that no other body can take its address meanwhile.
  std::string head_;
  std::shared_ptr<const std::string> headBody_;
  int headStatus_ = 0;
  bool headKeepAlive_ = false;
};

}  // namespace mg::server
