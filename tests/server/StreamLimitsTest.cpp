// The server under many compressed downloads: the shared compression pool
// gives every stream its bytes while documents are answered, the memory
// figure stays under its bound (past it a download is refused with 503 and
// Retry-After), and once the clients go nothing they held is left.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "common/bets/ColumnFilters.h"
#include "common/wire/ColumnPayload.h"
#include "server/columns/BetCatalogue.h"
#include "server/http/CompressionPool.h"
#include "server/http/ContentCoding.h"
#include "server/http/DevelopmentCache.h"
#include "server/http/DataServer.h"
#include "server/http/HttpConnection.h"
#include "server/http/ServerMemory.h"
#include "tests/columns/ColumnFixtures.h"
#include "tests/server/DecodeBody.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::downloadTarget;
using testing::RawConnection;

using testing::gunzip;
using testing::unzstd;

// A direct coupon of `triples` triples and one goal value on each goal row
// (two on row 15 when `twoGoals`): 3^triples columns of 17 bytes, or twice
// as many.
std::string columnsTarget(int triples, bool twoGoals = true) {
  std::vector<std::string> rows;
  for (int i = 0; i < 14; ++i) rows.push_back(i < triples ? "1X2" : "1**");
  rows.push_back(twoGoals ? "01**" : "0***");
  rows.push_back("*1**");
  std::string sm;
  for (const BetEntry& e : betCatalogue())
    if (e.codeHead == "SM" && e.triples == 0) sm = e.code();
  return downloadTarget("mgg", wire::writeColumnPayload({"23", sm, rows}));
}

// Fourteen triples, one goal value each, and a filter on the changes that
// keeps most columns: its plan lays out close to FilteredColumns::kBlockBudget
// of blocks.
std::optional<bets::ColumnFilters> mostChanges() {
  bets::ColumnFilters filters;
  filters[bets::Condition::Changes] = {true, 4, 13};
  return filters;
}

testing::Rows everySign() {
  testing::Rows rows = testing::singles();
  for (int i = 0; i < 14; ++i) rows[static_cast<std::size_t>(i)] = "1X2";
  rows[14] = "0***";
  rows[15] = "*1**";
  return rows;
}

std::string filteredTarget() {
  const testing::Rows rows = everySign();
  return downloadTarget(
      "mgg", wire::writeColumnPayload({"23", testing::entry("SM").code(), {rows.begin(), rows.end()}, mostChanges()}));
}

// The plan of a column file: the filtered one above, or the largest file.
std::shared_ptr<const ColumnDevelopment> planOf(bool filtered) {
  ColumnOrder order = testing::order(testing::entry("SM"), everySign());
  if (filtered) order.filters = mostChanges();
  auto plan = ColumnDevelopment::plan(order);
  return plan ? std::make_shared<const ColumnDevelopment>(std::move(*plan)) : nullptr;
}

std::string request(const std::string& target, const std::string& accept) {
  std::string text = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!accept.empty()) text += "Accept-Encoding: " + accept + "\r\n";
  return text + "\r\n";
}

std::size_t threadsOfThisProcess() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// A client that asks for a file and then reads almost nothing: a receive
// buffer of a few KiB, and only the head is taken off it.
class SlowReader {
 public:
  SlowReader(int port, const std::string& bytes) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    timeval timeout{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~SlowReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  SlowReader(const SlowReader&) = delete;
  SlowReader& operator=(const SlowReader&) = delete;

  // The head of the answer, read a byte at a time so nothing past it is taken.
  std::string head() {
    std::string text;
    char c;
    while (fd_ >= 0 && !text.ends_with("\r\n\r\n") && ::recv(fd_, &c, 1, 0) == 1) text += c;
    return text;
  }
  // The body of a refusal, which announces its length.
  std::string body(std::size_t length) {
    std::string text(length, '\0');
    std::size_t got = 0;
    while (got < length) {
      const ssize_t n = ::recv(fd_, text.data() + got, length - got, 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
  }

 private:
  int fd_ = -1;
};

int statusOf(const std::string& head) { return head.size() > 12 ? std::atoi(head.c_str() + 9) : 0; }

std::string headerOf(const std::string& head, const std::string& name) {
  const auto at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  const auto from = at + name.size() + 4;
  return head.substr(from, head.find("\r\n", from) - from);
}

template <typename Done>
bool waitFor(Done done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(CompressionPool, RunsEveryJobOnceInTheOrderTheyCame) {
  CompressionPool pool(1);
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<int> done{0};
  for (int i = 0; i < 50; ++i)
    pool.submit([&, i](CompressionScratch& scratch) {
      EXPECT_NE(scratch.frames(), nullptr);
      std::lock_guard lock(mutex);
      order.push_back(i);
      ++done;
    });
  ASSERT_TRUE(waitFor([&] { return done.load() == 50; }));
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(order, expected);
  pool.stop();
  // Once stopped, a job is dropped rather than left waiting for ever.
  pool.submit([&](CompressionScratch&) { ++done; });
  EXPECT_EQ(done.load(), 50);
}

TEST(ZstdFrames, ARunOfFramesDecodesAsOneStream) {
  ZSTD_CCtx* context = makeFrameContext();
  ASSERT_NE(context, nullptr);
  std::string plain, packed;
  for (int piece = 0; piece < 5; ++piece) {
    std::string part;
    for (int i = 0; i < 20000; ++i) part += "1X2"[(i * 7 + piece) % 3];
    plain += part;
    ASSERT_TRUE(encodeFrame(context, part, packed));
  }
  ZSTD_freeCCtx(context);
  EXPECT_LT(packed.size(), plain.size() / 4);
  EXPECT_EQ(unzstd(packed), plain);
}

class StreamLimits : public testing::ServerTest {
 protected:
  void start(std::uint64_t maxMemory, std::size_t compressionThreads) {
    ServeOptions options;
    options.threads = 2;
    options.compressionThreads = compressionThreads;
    options.maxMemory = maxMemory;
    options.requestTimeout = std::chrono::seconds(20);
    startServer(options);
  }
};

TEST_F(StreamLimits, MoreStreamsThanPoolThreadsAllCompleteWhileDocumentsAreAnswered) {
  start(kDefaultMaxMemory, 2);
  const std::string target = columnsTarget(9);  // 39366 columns, several pieces
  std::string plain;
  {
    RawConnection client(port);
    ASSERT_TRUE(client.send(request(target, "")));
    const auto reply = client.read();
    ASSERT_TRUE(reply);
    plain = reply->body;
  }
  ASSERT_EQ(plain.size(), 39366u * 17 - 1);

  std::atomic<bool> downloading{true};
  std::atomic<int> documents{0}, documentFailures{0};
  std::thread player([&] {
    RawConnection client(port);
    while (downloading) {
      if (!client.send(request(downloadTarget("mgj", "7"), "zstd"))) {
        ++documentFailures;
        return;
      }
      const auto reply = client.read();
      if (!reply || reply->status != 200) ++documentFailures;
      else ++documents;
    }
  });
  constexpr int kStreams = 12;
  std::vector<std::string> bodies(kStreams);
  std::vector<std::thread> downloads;
  for (int i = 0; i < kStreams; ++i)
    downloads.emplace_back([&, i] {
      RawConnection client(port);
      if (!client.send(request(target, i % 2 ? "gzip" : "zstd"))) return;
      const auto reply = client.read();
      if (!reply || reply->status != 200) return;
      bodies[static_cast<std::size_t>(i)] = i % 2 ? gunzip(reply->body) : unzstd(reply->body);
    });
  for (auto& d : downloads) d.join();
  downloading = false;
  player.join();
  for (int i = 0; i < kStreams; ++i) EXPECT_TRUE(bodies[static_cast<std::size_t>(i)] == plain) << "stream " << i;
  EXPECT_GT(documents.load(), 0);
  EXPECT_EQ(documentFailures.load(), 0);
  ASSERT_TRUE(waitFor([&] { return server->memory()->streams() == 0; }));
}

TEST_F(StreamLimits, SlowReadersPastTheBoundAreRefusedAndLeaveNothingBehind) {
  // 16 MiB: the fixed part and a handful of compressed streams.
  const std::uint64_t bound = kMinMaxMemory;
  start(bound, 2);
  // Idle: the documents served once, no client left.
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "7")).status, 200);
  ASSERT_TRUE(waitFor([&] { return server->memory()->connections() == 0; }));
  const std::size_t idleThreads = threadsOfThisProcess();
  const std::uint64_t idle = server->memory()->inUse();
  const std::string target = columnsTarget(14, false);  // 81 MB plain

  constexpr int kReaders = 40;
  std::vector<std::unique_ptr<SlowReader>> readers;
  int served = 0, refused = 0;
  for (int i = 0; i < kReaders; ++i) {
    auto reader = std::make_unique<SlowReader>(port, request(target, "gzip"));
    const std::string head = reader->head();
    const int status = statusOf(head);
    if (status == 200) {
      ++served;
    } else {
      ASSERT_EQ(status, 503) << head;
      ++refused;
      EXPECT_EQ(headerOf(head, "Retry-After"), std::to_string(kBusyRetrySeconds));
      EXPECT_EQ(reader->body(std::stoul(headerOf(head, "Content-Length"))), kBusyText);
    }
    readers.push_back(std::move(reader));
    EXPECT_LE(server->memory()->inUse(), bound);
  }
  EXPECT_GT(served, 0);
  EXPECT_GT(refused, 0);
  EXPECT_EQ(server->memory()->streams(), static_cast<std::size_t>(served));
  EXPECT_LE(server->memory()->peak(), bound);
  // Threads do not grow with streams: the loops and the pool were there before.
  EXPECT_EQ(threadsOfThisProcess(), idleThreads);
  // Documents are answered meanwhile, by the same loops.
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "7")).status, 200);

  readers.clear();
  ASSERT_TRUE(waitFor([&] { return server->memory()->streams() == 0; }));
  ASSERT_TRUE(waitFor([&] { return server->memory()->inUse() == idle; }));
  // The room is there again for the next player.
  RawConnection client(port);
  ASSERT_TRUE(client.send(request(columnsTarget(8), "zstd")));
  const auto reply = client.read();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(unzstd(reply->body).size(), 13122u * 17 - 1);
}

// Slow zstd readers of `target`, `readers` of them: how many were served;
// every refusal is the busy answer, and the figure stays under the bound at
// every step.
struct Crowd {
  std::vector<std::unique_ptr<SlowReader>> readers;
  int served = 0;
  int refused = 0;
};

Crowd gather(int port, const std::string& target, int readers, const ServerMemory& memory) {
  Crowd crowd;
  for (int i = 0; i < readers; ++i) {
    auto reader = std::make_unique<SlowReader>(port, request(target, "zstd"));
    const std::string head = reader->head();
    const int status = statusOf(head);
    if (status == 200) {
      ++crowd.served;
    } else {
      EXPECT_EQ(status, 503) << head;
      EXPECT_EQ(headerOf(head, "Retry-After"), std::to_string(kBusyRetrySeconds));
      ++crowd.refused;
    }
    crowd.readers.push_back(std::move(reader));
    EXPECT_LE(memory.inUse(), memory.bound());
  }
  return crowd;
}

TEST_F(StreamLimits, AFilteredCouponsStreamIsChargedForItsBlocks) {
  const auto plan = planOf(true);
  ASSERT_TRUE(plan);
  // The plan's blocks are most of what such a stream holds.
  ASSERT_GT(plan->heldBytes(), FilteredColumns::kBlockBudget / 2);
  EXPECT_LE(plan->heldBytes(), FilteredColumns::kBlockBudget + (256u << 10));
  EXPECT_GE(columnStreamBytes(ContentCoding::Zstd, false, *plan), plan->heldBytes() + kMaxFrameBytes);

  const std::uint64_t bound = kMinMaxMemory;
  start(bound, 2);
  Crowd crowd = gather(port, filteredTarget(), 16, *server->memory());
  EXPECT_GT(crowd.served, 0);
  EXPECT_GT(crowd.refused, 0);
  // Each stream served counts its plan's blocks in the figure.
  EXPECT_GE(server->memory()->inUse(), static_cast<std::uint64_t>(crowd.served) * plan->heldBytes());
  EXPECT_LE(server->memory()->peak(), bound);
  crowd.readers.clear();
  ASSERT_TRUE(waitFor([&] { return server->memory()->streams() == 0; }));
}

TEST(ZstdPieces, ADevelopmentGoesInWholeBlocksOfItsFastestFactorsWhereTheyFit) {
  // The frame of each such block is the last one with its first line put
  // in (server/http/ColumnFrames.h); other files go in pieces of about
  // 256 KiB.
  auto planOfRows = [](int triples, int doubles) {
    testing::Rows rows = testing::singles();
    for (int i = 0; i < 14; ++i) rows[static_cast<std::size_t>(i)] = i < triples ? "1X2" : i < triples + doubles ? "1X*" : "1**";
    return ColumnDevelopment::plan(testing::order(testing::entry("SM"), rows));
  };
  struct Case {
    const char* what;
    std::optional<ColumnDevelopment> plan;
    std::size_t pieceBytes;
  };
  const std::size_t usual = 262140;
  std::vector<Case> cases;
  cases.push_back({"fourteen triples: blocks of the eight fastest rows", planOfRows(14, 0), 6561u * 17});
  cases.push_back({"fourteen doubles: blocks of the twelve fastest rows", planOfRows(0, 14), 4096u * 17});
  cases.push_back({"seven triples: the whole file, one block", planOfRows(7, 0), 2187u * 17});
  cases.push_back({"a block too small to be worth it", planOfRows(4, 0), usual});
  cases.push_back({"a filtered coupon", std::nullopt, usual});
  cases.back().plan.emplace(*planOf(true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plan);
    EXPECT_EQ(zstdPieceBytes(*c.plan), c.pieceBytes);
    EXPECT_LE(zstdPieceBytes(*c.plan), std::max(kMostReusablePieceBytes, usual));
  }
}

TEST_F(StreamLimits, ACompressedStreamIsChargedForItsFrameNotAWholePiece) {
  const std::uint64_t bound = kMinMaxMemory;
  start(bound, 2);
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "7")).status, 200);
  ASSERT_TRUE(waitFor([&] { return server->memory()->connections() == 0; }));
  const std::uint64_t idle = server->memory()->inUse();
  Crowd crowd = gather(port, columnsTarget(14, false), 120, *server->memory());
  EXPECT_GT(crowd.refused, 0);
  // Twice the streams a charge of a whole piece's worst-case frame would
  // have let in beside the same connections.
  const std::uint64_t room = bound - bound / 8 - idle;
  const std::uint64_t perPieceCharge = frameRoom(256u << 10) + ServerMemory::kConnectionBytes;
  EXPECT_GT(static_cast<std::uint64_t>(crowd.served), 2 * (room / perPieceCharge));
  EXPECT_LE(server->memory()->peak(), bound);
  // The room comes back, and a reader that reads gets the whole file.
  crowd.readers.clear();
  ASSERT_TRUE(waitFor([&] { return server->memory()->streams() == 0; }));
  RawConnection client(port);
  ASSERT_TRUE(client.send(request(columnsTarget(9), "zstd")));
  const auto reply = client.read();
  ASSERT_TRUE(reply);
  EXPECT_EQ(unzstd(reply->body).size(), 39366u * 17 - 1);
}

TEST_F(StreamLimits, APopularCouponIsCompressedOnceAndSentFromTheCache) {
  start(kDefaultMaxMemory, 2);
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "7")).status, 200);
  ASSERT_TRUE(waitFor([&] { return server->memory()->connections() == 0; }));
  const std::uint64_t idle = server->memory()->inUse();
  const auto* cache = server->developments();
  const auto download = [&](const std::string& target, const std::string& accept) {
    RawConnection client(port);
    EXPECT_TRUE(client.send(request(target, accept)));
    const auto reply = client.read();
    EXPECT_TRUE(reply && reply->status == 200);
    return reply ? reply->body : std::string();
  };
  const std::string target = columnsTarget(10);  // 118098 columns, 2 MB plain
  const std::string plain = download(target, "");
  ASSERT_EQ(plain.size(), 118098u * 17 - 1);

  const std::string first = download(target, "zstd");
  EXPECT_EQ(unzstd(first), plain);
  ASSERT_TRUE(waitFor([&] { return cache->entries() == 1; }));
  EXPECT_EQ(cache->bytes(), first.size());
  EXPECT_EQ(cache->hits(), 0u);
  const std::string second = download(target, "zstd");
  EXPECT_EQ(cache->hits(), 1u);
  EXPECT_EQ(second, first);  // the very frames, from the cache
  // gzip is compressed afresh and not kept.
  EXPECT_EQ(gunzip(download(target, "gzip")), plain);
  EXPECT_EQ(cache->entries(), 1u);

  // A download cut short after its head leaves no entry and no room taken.
  {
    SlowReader reader(port, request(columnsTarget(11), "zstd"));
    EXPECT_EQ(statusOf(reader.head()), 200);
  }
  ASSERT_TRUE(waitFor([&] { return server->memory()->streams() == 0 && server->memory()->connections() == 0; }));
  ASSERT_TRUE(waitFor([&] { return server->memory()->inUse() == idle + cache->bytes(); }));
  EXPECT_EQ(cache->entries(), 1u);
}

TEST(ServeDefaults, TheMemoryBoundAdmitsTheExpectedCrowdAndCompressesOnEveryCpu) {
  const ServeOptions options;
  EXPECT_EQ(options.maxMemory, kDefaultMaxMemory);
  // Four thousand zstd readers of the largest file fit beside a large store
  // and a full cache of compressed files with its recordings.
  ServerMemory memory(options.maxMemory);
  memory.setDocumentBytes(64u << 20);
  memory.cacheGrew(64u << 20);
  for (int i = 0; i < DevelopmentCache::kMaxRecordings; ++i) ASSERT_TRUE(memory.reserve(DevelopmentCache::kMaxEntryBytes));
  // Each charged for what it holds: its frame and its plan.
  const auto largest = planOf(false);
  ASSERT_TRUE(largest);
  const std::uint64_t charge = columnStreamBytes(ContentCoding::Zstd, false, *largest);
  int admitted = 0;
  while (admitted < 10000 && memory.reserveStream(charge)) ++admitted;
  EXPECT_GE(admitted, 4000);
  EXPECT_LE(memory.inUse(), options.maxMemory);
  EXPECT_EQ(options.compressionThreads, 0u);
  CompressionPool pool(options.compressionThreads);
  EXPECT_EQ(pool.threads(), CompressionPool::allowedCpus());
}

}  // namespace
}  // namespace mg::server
