// Answers any standard HTTP cache can keep: a stored document carries an
// entity tag made from its bytes and a lifetime, a request that names the
// tag it holds gets 304 without the body, a changed document gets a new tag,
// and what must not be kept (refusals, column files) says so. The encoded
// forms of a document live as long as a snapshot holding it.
#include <gtest/gtest.h>

#include <thread>

#include "common/wire/ColumnPayload.h"
#include "server/columns/BetCatalogue.h"
#include "server/http/ServedSnapshot.h"
#include "server/store/DocumentStore.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::downloadTarget;
using testing::HttpReply;
using testing::RawConnection;

// A live document of jornada 7 larger than what is worth encoding.
std::string largeLive(char marker) { return testing::liveBody(std::string(3000, marker)); }

class Caching : public testing::ServerTest {
 protected:
  void SetUp() override {
    testing::ServerTest::SetUp();
    put("live7", largeLive('a'));
    ServeOptions options;
    options.threads = 2;
    options.cacheSeconds = 30;
    startServer(options);
  }
  void put(const std::string& name, const std::string& body) {
    DocumentStore store(db, StoreMode::OpenExisting);
    ASSERT_TRUE(store.putDocuments({{name, body}})) << store.error();
  }
  std::optional<HttpReply> get(const std::string& target, const std::string& headers = "") {
    RawConnection client(port);
    if (!client.send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n")) return std::nullopt;
    return client.read();
  }
};

TEST_F(Caching, ADocumentCarriesItsTagAndAMatchingTagGets304) {
  const auto first = get(downloadTarget("mgj", "7"));
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200);
  const std::string tag = first->header("ETag");
  EXPECT_TRUE(tag.size() > 2 && tag.front() == '"' && tag.back() == '"') << tag;
  EXPECT_EQ(first->header("Cache-Control"), "public, max-age=30");

  const struct {
    const char* label;
    std::string condition;
    int status;
  } cases[] = {
      {"its tag", tag, 304},
      {"its tag as weak", "W/" + tag, 304},
      {"among others", "\"other\", " + tag + " , \"more\"", 304},
      {"any", "*", 304},
      {"another tag", "\"0000\"", 200},
      {"the tag without quotes", tag.substr(1, tag.size() - 2), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RawConnection client(port);
    // A second request on the same connection shows that the 304 framed no body.
    const std::string conditional = "GET " + downloadTarget("mgj", "7") +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nIf-None-Match: " + c.condition + "\r\n\r\n";
    ASSERT_TRUE(client.send(conditional + testing::getRequest(downloadTarget("mgj", "21"))));
    const auto reply = client.read();
    const auto next = client.read();
    ASSERT_TRUE(reply && next);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->header("ETag"), tag);
    EXPECT_EQ(reply->header("Cache-Control"), "public, max-age=30");
    EXPECT_EQ(reply->body, c.status == 304 ? "" : first->body);
    if (c.status == 304) EXPECT_EQ(reply->header("Content-Length"), "");
    EXPECT_EQ(next->status, 200);
    EXPECT_EQ(next->body, testing::standardDocuments().at("mg21"));
  }
}

TEST_F(Caching, TheTagFollowsTheBytesOfTheDocument) {
  const auto before = get(downloadTarget("mgl", "7"));
  const auto other = get(downloadTarget("mgj", "7"));
  ASSERT_TRUE(before && other);
  EXPECT_NE(before->header("ETag"), other->header("ETag"));

  put("live7", largeLive('b'));
  const auto changed = get(downloadTarget("mgl", "7"), "If-None-Match: " + before->header("ETag") + "\r\n");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_EQ(changed->body, largeLive('b'));
  EXPECT_NE(changed->header("ETag"), before->header("ETag"));

  // The same bytes again: the same tag, as any server of the store would give.
  put("live7", largeLive('a'));
  const auto back = get(downloadTarget("mgl", "7"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->header("ETag"), before->header("ETag"));
  // A change elsewhere in the store leaves this document's tag alone.
  put("mg7", testing::jornadaBody("7", "open"));
  const auto untouched = get(downloadTarget("mgl", "7"), "If-None-Match: " + before->header("ETag") + "\r\n");
  ASSERT_TRUE(untouched);
  EXPECT_EQ(untouched->status, 304);
}

TEST_F(Caching, EncodedFormsHaveTheirOwnTagsAndVaryByAcceptEncoding) {
  // The first request may find the form still being made, and go plain.
  std::optional<HttpReply> packed;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    packed = get(downloadTarget("mgl", "7"), "Accept-Encoding: zstd\r\n");
    ASSERT_TRUE(packed);
    // Plain while the form is made, and then not to be kept in its place.
    if (packed->header("Content-Encoding").empty()) EXPECT_EQ(packed->header("Cache-Control"), "no-store");
  } while (packed->header("Content-Encoding") != "zstd" && std::chrono::steady_clock::now() < limit);
  EXPECT_EQ(packed->header("Cache-Control"), "public, max-age=30");
  ASSERT_EQ(packed->header("Content-Encoding"), "zstd");
  const auto plain = get(downloadTarget("mgl", "7"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->header("Content-Encoding"), "");
  EXPECT_EQ(plain->body, largeLive('a'));
  // Both say they vary, so a cache keeps them apart; their tags differ.
  EXPECT_EQ(packed->header("Vary"), "Accept-Encoding");
  EXPECT_EQ(plain->header("Vary"), "Accept-Encoding");
  EXPECT_NE(packed->header("ETag"), plain->header("ETag"));
  EXPECT_LT(packed->body.size(), plain->body.size());
  // A small document has one form and does not vary.
  const auto small = get(downloadTarget("mgj", "7"), "Accept-Encoding: zstd\r\n");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->header("Vary"), "");
}

TEST_F(Caching, AKeptConnectionGetsEachAnswersOwnCaching) {
  // A plain answer given while the encoded form is made says no-store; the
  // same bytes asked for plain next, on the same connection, may be kept.
  for (char marker = 'c'; marker < 'z'; ++marker) {
    put("live7", largeLive(marker));
    RawConnection client(port);
    const std::string target = downloadTarget("mgl", "7");
    ASSERT_TRUE(client.send("GET " + target + " HTTP/1.1\r\nHost: a\r\nAccept-Encoding: zstd\r\n\r\n" +
                            testing::getRequest(target)));
    const auto first = client.read(), second = client.read();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->header("Cache-Control"), "public, max-age=30");
    EXPECT_EQ(second->body, largeLive(marker));
    // Only a first answer that went plain tells; one whose form was ready
    // at once is tried again with a new document.
    if (first->header("Content-Encoding").empty()) {
      EXPECT_EQ(first->header("Cache-Control"), "no-store");
      return;
    }
  }
  GTEST_SKIP() << "every form was made before its first answer";
}

TEST_F(Caching, WhatMustNotBeKeptSaysSo) {
  std::vector<std::string> rows(14, "1**");
  rows.push_back("0***");
  rows.push_back("*1**");
  std::string sm;
  for (const BetEntry& e : betCatalogue())
    if (e.codeHead == "SM" && e.triples == 0) sm = e.code();
  const struct {
    const char* label;
    std::string target;
    int status;
  } cases[] = {
      {"no such document", downloadTarget("mgj", "60"), 404},
      {"a bad request", downloadTarget("mgj", "91"), 400},
      {"a column file", downloadTarget("mgg", wire::writeColumnPayload({"23", sm, rows})), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto reply = get(c.target);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->header("Cache-Control"), "no-store");
    EXPECT_EQ(reply->header("ETag"), "");
  }
}

std::shared_ptr<const Snapshot> snapshotWith(const std::string& body) {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->documents.emplace("live7", std::make_shared<const std::string>(body));
  snapshot->documents.emplace("mg7", std::make_shared<const std::string>(testing::jornadaBody("7")));
  return snapshot;
}

TEST(ServedSnapshots, EncodedFormsGoWithTheLastSnapshotThatHoldsTheirDocument) {
  ServerMemory memory;
  ServedSnapshots served(&memory);
  // No pool: each form is made at once.
  auto first = served.servedFor(snapshotWith(largeLive('a')));
  auto firstForm = first->find("live7")->encoded(ContentCoding::Zstd, nullptr, &memory);
  ASSERT_TRUE(firstForm);
  std::weak_ptr<const std::string> oldForm = firstForm;

  // The same bytes in the next snapshot keep the form made for them.
  auto second = served.servedFor(snapshotWith(largeLive('a')));
  EXPECT_EQ(second->find("live7")->encoded(ContentCoding::Zstd, nullptr, &memory), firstForm);

  // Replaced: once no snapshot and no answer holds the old bytes, their
  // form is gone.
  auto third = served.servedFor(snapshotWith(largeLive('b')));
  ASSERT_TRUE(third->find("live7")->encoded(ContentCoding::Zstd, nullptr, &memory));
  EXPECT_NE(third->find("live7")->encoded(ContentCoding::Zstd, nullptr, &memory), firstForm);
  EXPECT_FALSE(oldForm.expired());  // still held by the answer and the old snapshots
  first.reset();
  second.reset();
  firstForm.reset();
  EXPECT_TRUE(oldForm.expired());
  // The figure counts the served snapshot's documents and their forms.
  EXPECT_EQ(memory.inUse(), ServerMemory::kFixedBytes + third->bytes());
}

}  // namespace
}  // namespace mg::server
