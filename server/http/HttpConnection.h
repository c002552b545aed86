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
#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/Answer.h"
#include "server/http/CompressionPool.h"
#include "server/http/ContentCoding.h"
#include "server/http/DevelopmentCache.h"
#include "server/http/RequestLog.h"
#include "server/http/ServedSnapshot.h"
#include "server/http/ServerMemory.h"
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
  // Shared by every connection of the front; set before it serves.
  CompressionPool* pool = nullptr;
  ServerMemory* memory = nullptr;
  ServedSnapshots* served = nullptr;
  DevelopmentCache* developments = nullptr;
  // Cache-Control of a stored document's answer.
  std::string documentCaching = "public, max-age=10";
  std::shared_ptr<const web::SiteFiles> site;
};

// The text of a refused compressed download, and when to try again.
inline constexpr std::string_view kBusyText = "too many downloads at once, try again later";
inline constexpr int kBusyRetrySeconds = 10;

// What a column file's answer holds while it streams, charged to the
// server's memory figure for as long as it runs: its plan (a filtered
// coupon's laid-out blocks included), and by coding a plain piece, a zstd
// frame (at most kMaxFrameBytes), gzip's state, or for a file sent from the
// cache of compressed files nothing more.
std::uint64_t columnStreamBytes(ContentCoding coding, bool fromCache, const ColumnDevelopment& development);
// The plain bytes of each piece of a column file in zstd (the last may be
// shorter): a whole block of the development's fastest factors where that
// is of a fitting size, else about 256 KiB of whole lines.
std::size_t zstdPieceBytes(const ColumnDevelopment& development);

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
  // Fills piece_ with the next plain bytes of the column file; false when
  // the file cannot be produced further.
  bool producePiece();
  void writeNextPiece();
  // An encoded column file: each piece is encoded by the pool, then written
  // as one chunk from the loop.
  void requestEncodedPiece();
  bool encodeNextPiece(CompressionScratch& scratch);  // on a pool thread
  void onPieceEncoded(bool ok);
  void endStream();
  void busy();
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
  std::atomic<bool> closed_{false};  // read by the pool too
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
  // An encoded column file. While a piece is with the pool only the pool
  // thread touches these; the loop waits for its post.
  ContentCoding coding_ = ContentCoding::Identity;
  std::unique_ptr<BodyEncoder> encoder_;  // gzip keeps its state across pieces
  std::string encoded_;
  std::string chunkHead_, chunkTail_;
  bool ended_ = false;     // the last chunk is encoded
  bool headSent_ = false;  // the head went out with the first chunk
  bool encoding_ = false;  // a piece is with the pool
  // The memory reserved for the column file being written, 0 for none.
  std::uint64_t streamReserve_ = 0;
  // A zstd column file sent from the cache, or recorded for it as it goes.
  std::shared_ptr<const std::string> cachedFile_;
  std::string_view slice_;  // the part of cachedFile_ being written
  std::string developmentKey_;
  bool recording_ = false;      // frames are copied into record_
  bool recordReserved_ = false;  // the cache holds room for this recording
  bool recordWhole_ = false;     // the last chunk went out
  std::string record_;
  // Caching of a document's answer.
  std::string_view etag_;
  std::string_view caching_;
  bool varies_ = false;

  // The head last written, kept for the next answer with the same body. The
  // body is held so that no other body can take its address meanwhile.
  std::string head_;
  std::shared_ptr<const std::string> headBody_;
  int headStatus_ = 0;
  bool headKeepAlive_ = false;
  std::string_view headCaching_;
};

}  // namespace mg::server
