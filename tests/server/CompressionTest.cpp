// Compressed answers: which coding a request allows, the streaming encoder
// against the libraries' own decoders, and the real server sending a column
// file and a document encoded, each decoding to the plain answer's bytes.
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <random>

#include "common/wire/ColumnPayload.h"
#include "server/http/ContentCoding.h"
#include "server/http/DataServer.h"
#include "server/columns/BetCatalogue.h"
#include "tests/server/DecodeBody.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::downloadTarget;
using testing::RawConnection;

using testing::gunzip;
using testing::unzstd;
constexpr auto decode = testing::decodeBody;


TEST(ContentCoding, ChoosesFromAcceptEncoding) {
  const struct {
    const char* header;
    ContentCoding coding;
  } cases[] = {
      {"", ContentCoding::Identity},
      {"identity", ContentCoding::Identity},
      {"br", ContentCoding::Identity},
      {"gzip", ContentCoding::Gzip},
      {"x-gzip", ContentCoding::Gzip},
      {"GZIP", ContentCoding::Gzip},
      {"zstd", ContentCoding::Zstd},
      {"deflate, gzip, br, zstd", ContentCoding::Zstd},
      {"gzip;q=1.0, zstd;q=0.5", ContentCoding::Zstd},
      {"zstd;q=0, gzip", ContentCoding::Gzip},
      {"zstd; q=0.000, gzip;q=0", ContentCoding::Identity},
      {"*", ContentCoding::Zstd},
      {"*, zstd;q=0", ContentCoding::Gzip},
      {"*;q=0", ContentCoding::Identity},
      {" gzip ;q=0.1 ", ContentCoding::Gzip},
      {"zstdx, gzipped", ContentCoding::Identity},
      {",,,", ContentCoding::Identity},
  };
  for (const auto& c : cases) EXPECT_EQ(chooseCoding(c.header), c.coding) << '"' << c.header << '"';
  EXPECT_EQ(codingName(ContentCoding::Zstd), "zstd");
  EXPECT_EQ(codingName(ContentCoding::Gzip), "gzip");
  EXPECT_EQ(codingName(ContentCoding::Identity), "");
}

// Pieces of any size, empty ones too, decode to the bytes that went in.
TEST(BodyEncoder, PiecesDecodeToThePlainBytes) {
  std::mt19937 random(3);
  std::string plain;
  for (int i = 0; i < 200000; ++i) plain += "1X2"[random() % 3];
  for (ContentCoding coding : {ContentCoding::Zstd, ContentCoding::Gzip, ContentCoding::Identity}) {
    for (std::size_t piece : {1u, 1000u, 65536u, 300000u}) {
      BodyEncoder encoder(coding);
      std::string packed;
      for (std::size_t at = 0; at < plain.size(); at += piece)
        ASSERT_TRUE(encoder.encode(std::string_view(plain).substr(at, piece), false, packed));
      ASSERT_TRUE(encoder.encode("", true, packed));
      EXPECT_EQ(decode(coding, packed), plain) << codingName(coding) << " in pieces of " << piece;
    }
    EXPECT_EQ(decode(coding, encodeWhole(coding, "")), "") << codingName(coding);
  }
}

class CompressedAnswers : public testing::ServerTest {
 protected:
  void SetUp() override {
    testing::ServerTest::SetUp();
    ServeOptions options;
    options.threads = 2;
    startServer(options);
  }
  std::string columnsTarget() {
    std::vector<std::string> rows;
    for (int i = 0; i < 14; ++i) rows.push_back(i < 9 ? "1X2" : "1**");
    rows.push_back("01**");
    rows.push_back("*1**");
    std::string sm;
    for (const BetEntry& e : betCatalogue())
      if (e.codeHead == "SM" && e.triples == 0) sm = e.code();
    return downloadTarget("mgg", wire::writeColumnPayload({"23", sm, rows}));
  }
  std::optional<testing::HttpReply> get(const std::string& target, const std::string& accept) {
    RawConnection client(port);
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!accept.empty()) request += "Accept-Encoding: " + accept + "\r\n";
    if (!client.send(request + "\r\n")) return std::nullopt;
    return client.read();
  }
};

TEST_F(CompressedAnswers, ColumnFileDecodesToThePlainFile) {
  const auto plain = get(columnsTarget(), "");
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->status, 200);
  EXPECT_EQ(plain->header("Content-Encoding"), "");
  EXPECT_EQ(plain->body.size(), 19683u * 2 * 17 - 1);
  for (ContentCoding coding : {ContentCoding::Zstd, ContentCoding::Gzip}) {
    SCOPED_TRACE(std::string(codingName(coding)));
    const auto packed = get(columnsTarget(), std::string(codingName(coding)));
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->status, 200);
    EXPECT_EQ(packed->header("Content-Encoding"), codingName(coding));
    EXPECT_EQ(packed->header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(packed->header("Content-Length"), "");
    // zstd, which the app's client prefers, to at most 15 %; gzip, the
    // fallback at a fast level, to well under a quarter.
    EXPECT_LT(packed->body.size(), plain->body.size() * (coding == ContentCoding::Zstd ? 15 : 25) / 100);
    EXPECT_EQ(decode(coding, packed->body), plain->body);
  }
}

TEST_F(CompressedAnswers, KeptConnectionGoesOnAfterAnEncodedFile) {
  RawConnection client(port);
  const std::string request = "GET " + columnsTarget() + " HTTP/1.1\r\nHost: a\r\nAccept-Encoding: zstd\r\n\r\n";
  ASSERT_TRUE(client.send(request + request));
  const auto first = client.read(), second = client.read();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(unzstd(first->body), unzstd(second->body));
  EXPECT_GT(unzstd(first->body).size(), 100000u);
}

// Chunked framing is HTTP/1.1's: an HTTP/1.0 client, which could not take
// the chunks apart, gets the column file plain with its length.
TEST_F(CompressedAnswers, Http10ClientGetsTheColumnFilePlain) {
  RawConnection client(port);
  ASSERT_TRUE(client.send("GET " + columnsTarget() + " HTTP/1.0\r\nAccept-Encoding: zstd, gzip\r\n\r\n"));
  const auto reply = client.read();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->header("Transfer-Encoding"), "");
  EXPECT_EQ(reply->header("Content-Encoding"), "");
  EXPECT_EQ(reply->header("Content-Length"), std::to_string(19683u * 2 * 17 - 1));
  EXPECT_EQ(reply->body.size(), 19683u * 2 * 17 - 1);
}

TEST_F(CompressedAnswers, LargeDocumentsAreEncodedSmallOnesAndErrorsAreNot) {
  const auto docs = testing::standardDocuments();
  for (const std::string& name : {std::string("mg7"), std::string("red")}) {
    SCOPED_TRACE(name);
    const std::string target = name == "red" ? downloadTarget("mgr", ".") : downloadTarget("mgj", "7");
    const auto reply = get(target, "gzip, zstd");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const bool pays = docs.at(name).size() >= 1024;
    EXPECT_EQ(reply->header("Content-Encoding"), pays ? "zstd" : "");
    EXPECT_EQ(decode(pays ? ContentCoding::Zstd : ContentCoding::Identity, reply->body), docs.at(name));
  }
  const auto missing = get(downloadTarget("mgj", "60"), "zstd");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->header("Content-Encoding"), "");
}

}  // namespace
}  // namespace mg::server
