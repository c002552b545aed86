// The connection handling of the real server on 127.0.0.1: keep-alive and
// pipelining, HEAD, the limits on what a request may be, the deadlines on
// idle and slow clients, and a stop that does not wait for idle clients.
#include <gtest/gtest.h>

#include <algorithm>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/http/Answer.h"
#include "server/http/DataServer.h"
#include "server/columns/BetCatalogue.h"
#include "common/wire/ColumnPayload.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::downloadTarget;
using testing::getRequest;
using testing::HttpReply;
using testing::RawConnection;
using testing::standardDocuments;

class FrontConnections : public testing::ServerTest {
protected:
  void start(std::chrono::milliseconds requestTimeout = std::chrono::seconds(5)) {
    ServeOptions options;
    options.threads = 4;
    options.requestTimeout = requestTimeout;
    startServer(options);
  }

  // The access lines without their timing, which changes from run to run.
  std::vector<std::string> waitForLineHeads(std::size_t count) {
    std::vector<std::string> heads;
    for (const auto& line : waitForLines(count)) heads.push_back(line.substr(0, line.find(" ms=")));
    return heads;
  }
};

TEST_F(FrontConnections, AnswersPipelinedRequestsInOrderOnOneConnection) {
  start();
  const auto docs = standardDocuments();
  RawConnection client(port);
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.send(getRequest(downloadTarget("mgj", "7")) +
                          getRequest(downloadTarget("mgl", "8")) +
                          getRequest(downloadTarget("mgr", "."))));
  const auto first = client.read(), second = client.read(), third = client.read();
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->body, docs.at("mg7"));
  EXPECT_EQ(first->header("Content-Type"), "application/json");
  EXPECT_EQ(second->status, 404);
  EXPECT_EQ(second->header("Content-Type"), kTextType);
  EXPECT_EQ(third->body, docs.at("red"));
  EXPECT_EQ(third->header("Connection"), "keep-alive");

  // Still open for more, and each answer logged once, in order.
  ASSERT_TRUE(client.send(getRequest(downloadTarget("mgc", "."))));
  const auto fourth = client.read();
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->body, docs.at("mg21"));
  const std::vector<std::string> expected{"code=mgj arg=7 status=200", "code=mgl arg=8 status=404",
                                          "code=mgr arg=. status=200", "code=mgc arg=. status=200"};
  EXPECT_EQ(waitForLineHeads(4), expected);
}

TEST_F(FrontConnections, HeadAnnouncesTheLengthWithoutABody) {
  start();
  const std::string doc = standardDocuments().at("mg7");
  std::vector<std::string> rows;
  for (int i = 0; i < 14; ++i) rows.push_back(i < 8 ? "1X2" : "1**");
  rows.push_back("0***");
  rows.push_back("*1**");
  std::string sm;
  for (const BetEntry& e : betCatalogue())
    if (e.codeHead == "SM" && e.triples == 0) sm = e.code();
  const std::string columns = wire::writeColumnPayload({"23", sm, rows});

  RawConnection client(port);
  ASSERT_TRUE(client.send(getRequest(downloadTarget("mgj", "7"), "HEAD") +
                          getRequest(downloadTarget("mgg", columns), "HEAD") +
                          getRequest(downloadTarget("mgj", "7"))));
  const auto document = client.read(true), file = client.read(true), whole = client.read();
  ASSERT_TRUE(document && file && whole);
  EXPECT_EQ(document->status, 200);
  EXPECT_EQ(document->header("Content-Length"), std::to_string(doc.size()));
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->header("Content-Length"), std::to_string(6561 * 17 - 1));
  // Had either HEAD answer carried body bytes, they would stand here instead.
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, doc);
}

TEST_F(FrontConnections, RefusesOversizedAndUnsupportedRequestsAndGoesOn) {
  start();
  std::string manyHeaders;
  for (int i = 0; i < 2000; ++i) manyHeaders += "X-" + std::to_string(i) + ": value\r\n";
  const struct {
    const char* label;
    std::string bytes;
    int status;
    std::string body;
  } cases[] = {
      {"target over the limit", getRequest("/default.aspx?a=1&id=" + std::string(9000, 'A')), 414, ""},
      {"request line beyond the header limit",
       getRequest("/default.aspx?a=1&id=" + std::string(40000, 'A')), 414, ""},
      {"header beyond the limit",
       "GET / HTTP/1.1\r\nX: " + std::string(40000, 'b') + "\r\n\r\n", 431, ""},
      {"many headers beyond the limit", "GET / HTTP/1.1\r\n" + manyHeaders + "\r\n", 431, ""},
      {"HTTP/1.1 without Host", "GET " + downloadTarget("mgj", "7") + " HTTP/1.1\r\n\r\n", 400, ""},
      {"two Host headers",
       "GET " + downloadTarget("mgj", "7") + " HTTP/1.1\r\nHost: a.example\r\nHost: b.example\r\n\r\n", 400, ""},
      {"the same Host twice",
       "GET " + downloadTarget("mgj", "7") + " HTTP/1.1\r\nHost: a.example\r\nhost: a.example\r\n\r\n", 400, ""},
      {"two Host headers in HTTP/1.0",
       "GET " + downloadTarget("mgj", "7") + " HTTP/1.0\r\nHost: a.example\r\nHost: b.example\r\n\r\n", 400, ""},
      {"body over the limit",
       "POST / HTTP/1.1\r\nContent-Length: 70000\r\n\r\n" + std::string(70000, 'c'), 413, ""},
      {"other method", "PUT / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", 405, "method not allowed"},
      {"not HTTP", "\x16\x03\x01\x02\x00\x01\r\n\r\n", 400, ""},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RawConnection client(port);
    ASSERT_TRUE(client.send(c.bytes));
    const auto reply = client.read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->body, c.body);
    expected.push_back("code=- arg=- status=" + std::to_string(c.status));
    // The same connection may be kept after a refused method, never after
    // bytes that could not be read as a request.
    if (c.status != 405) {
      EXPECT_EQ(reply->header("Connection"), "close");
      EXPECT_TRUE(client.closedByServer());
    }
    EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "7")).status, 200);
    expected.push_back("code=mgj arg=7 status=200");
  }
  // Each connection has its own event loop, and a line is written once its
  // answer is out, so lines of different connections may come in either order.
  auto got = waitForLineHeads(expected.size());
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

TEST_F(FrontConnections, ClosesIdleAndSlowConnectionsWithoutAnAnswer) {
  start(std::chrono::milliseconds(300));
  RawConnection silent(port), slow(port), idle(port);
  ASSERT_TRUE(slow.send("GET " + downloadTarget("mgj", "7") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  ASSERT_TRUE(idle.send(getRequest(downloadTarget("mgj", "7"))));
  const auto answered = idle.read();
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->status, 200);

  EXPECT_TRUE(silent.closedByServer());
  EXPECT_TRUE(slow.closedByServer());
  EXPECT_TRUE(idle.closedByServer());
  // Only the answered request is in the log.
  EXPECT_EQ(waitForLineHeads(1), std::vector<std::string>{"code=mgj arg=7 status=200"});
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "7")).status, 200);
}

TEST_F(FrontConnections, ClosesAfterTheAnswerWhenTheClientAsksOrSpeaksHttp10) {
  start();
  const std::string target = downloadTarget("mgj", "7");
  for (const std::string& request :
       {"GET " + target + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n",
        "GET " + target + " HTTP/1.0\r\n\r\n"}) {
    SCOPED_TRACE(request);
    RawConnection client(port);
    ASSERT_TRUE(client.send(request));
    const auto reply = client.read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, standardDocuments().at("mg7"));
    EXPECT_EQ(reply->header("Connection"), "close");
    EXPECT_TRUE(client.closedByServer());
  }
}

TEST_F(FrontConnections, StopClosesKeptAliveConnectionsAndReturns) {
  start();
  RawConnection client(port);
  ASSERT_TRUE(client.send(getRequest(downloadTarget("mgj", "7"))));
  ASSERT_TRUE(client.read());
  server->stop();
  serving.join();
  EXPECT_TRUE(client.closedByServer());
  // Nothing listens any more.
  EXPECT_FALSE(testing::rawGet(port, downloadTarget("mgj", "7")).received);
}

}  // namespace
}  // namespace mg::server
