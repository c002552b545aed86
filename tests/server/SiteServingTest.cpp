// The browser app's files served beside the download page: found by exact
// name only, with their types, compression and cache headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "server/http/DataServer.h"
#include "server/web/SiteFiles.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::getRequest;
using testing::RawConnection;
using testing::TempDir;

// A page large enough to be worth compressing, and files named as scripts/web names them.
void writeSite(const TempDir& dir) {
  std::filesystem::create_directories(dir.path() / "site" / "sub");
  auto put = [&](const std::string& name, const std::string& body) {
    std::ofstream(dir.path() / "site" / name, std::ios::binary) << body;
  };
  put("index.html", "<!doctype html><title>Marcagoles</title>" + std::string(4000, ' ') + "<p>page</p>");
  put("marcagoles.0123456789ab.wasm", std::string("\0asm\1\0\0\0", 8) + std::string(3000, 'w'));
  put("marcagoles.0123456789ab.js", "var Module;" + std::string(3000, ';'));
  put("sw.js", "self.addEventListener('fetch', () => {});");
  put("manifest.webmanifest", "{\"name\":\"Marcagoles\"}");
  put("sub/secret.txt", "not served");
  put(".hidden", "not served");
}

TEST(SiteFiles, NamesTypesAndCachingFollowTheFileName) {
  struct Case {
    const char* name;
    const char* type;
    bool hashed;
  } cases[] = {
      {"index.html", "text/html; charset=utf-8", false},
      {"marcagoles.0123456789ab.wasm", "application/wasm", true},
      {"marcagoles.0123456789ab.js", "text/javascript; charset=utf-8", true},
      {"icon-192.0123456789ab.png", "image/png", true},
      {"manifest.webmanifest", "application/manifest+json", false},
      {"sw.js", "text/javascript; charset=utf-8", false},
      {"marcagoles.0123456789AB.js", "text/javascript; charset=utf-8", false},  // upper case is no hash
      {"marcagoles.0123456789a.js", "text/javascript; charset=utf-8", false},   // eleven digits
      {"a.0123456789ab", "application/octet-stream", false},                    // hash without a suffix
      {"blob.bin", "application/octet-stream", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(web::siteContentType(c.name), c.type) << c.name;
    EXPECT_EQ(web::hasContentHash(c.name), c.hashed) << c.name;
  }
}

TEST(SiteFiles, ServesOnlyTheFolderOwnFilesByExactName) {
  TempDir dir;
  writeSite(dir);
  std::string error;
  auto site = web::SiteFiles::load((dir.path() / "site").string(), error);
  ASSERT_TRUE(site) << error;
  const auto page = site->answer("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body->find("<p>page</p>"), std::string::npos);
  EXPECT_EQ(page->cacheControl, web::kRevalidateCache);
  ASSERT_TRUE(site->answer("/index.html?v=2"));
  EXPECT_EQ(site->answer("/marcagoles.0123456789ab.wasm")->cacheControl, web::kImmutableCache);
  EXPECT_EQ(site->answer("/sw.js")->cacheControl, web::kRevalidateCache);
  for (const char* target : {"/sub/secret.txt", "/sub", "/.hidden", "/../site/index.html", "/./index.html",
                             "//index.html", "/index.html/", "index.html", "/INDEX.HTML", "/%69ndex.html", ""})
    EXPECT_FALSE(site->answer(target)) << target;
}

TEST(SiteFiles, RefusesAFolderWithoutAPage) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "empty");
  std::string error;
  EXPECT_FALSE(web::SiteFiles::load((dir.path() / "empty").string(), error));
  EXPECT_NE(error.find("index.html"), std::string::npos);
  EXPECT_FALSE(web::SiteFiles::load((dir.path() / "missing").string(), error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

class SiteServing : public testing::ServerTest {};

TEST_F(SiteServing, ThePageAndItsFilesComeFromTheDataServerBesideTheDocuments) {
  writeSite(dir);
  std::string error;
  ServeOptions options;
  options.threads = 1;
  options.site = web::SiteFiles::load((dir.path() / "site").string(), error);
  ASSERT_TRUE(options.site) << error;
  startServer(options);
  RawConnection client(port);
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.send(getRequest("/") + getRequest("/marcagoles.0123456789ab.wasm") +
                          getRequest(testing::downloadTarget("mgj", "7")) + getRequest("/sub/secret.txt")));
  const auto page = client.read(), wasm = client.read(), doc = client.read(), secret = client.read();
  ASSERT_TRUE(page && wasm && doc && secret);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->header("Cache-Control"), "no-cache");
  EXPECT_NE(page->body.find("<p>page</p>"), std::string::npos);
  EXPECT_EQ(wasm->header("Content-Type"), "application/wasm");
  EXPECT_EQ(wasm->header("Cache-Control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(wasm->body.substr(0, 4), std::string("\0asm", 4));
  // The documents are answered as ever, with their own lifetime, not the site's.
  EXPECT_EQ(doc->status, 200);
  EXPECT_EQ(doc->body, testing::standardDocuments().at("mg7"));
  EXPECT_EQ(doc->header("Cache-Control"), "public, max-age=10");
  EXPECT_EQ(secret->status, 404);
  EXPECT_EQ(secret->header("Cache-Control"), "no-store");
}

TEST_F(SiteServing, ThePageIsCompressedWhenTheBrowserAsksForIt) {
  writeSite(dir);
  std::string error;
  ServeOptions options;
  options.threads = 1;
  options.site = web::SiteFiles::load((dir.path() / "site").string(), error);
  ASSERT_TRUE(options.site) << error;
  startServer(options);
  RawConnection client(port);
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip, deflate, br\r\n\r\n"));
  const auto page = client.read();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->header("Content-Encoding"), "gzip");
  EXPECT_EQ(page->header("Cache-Control"), "no-cache");
  EXPECT_LT(page->body.size(), 1000u);  // 4 KB of mostly spaces
}

TEST_F(SiteServing, WithoutASiteTheAppFilesAreNotFound) {
  ServeOptions options;
  options.threads = 1;
  startServer(options);
  const auto reply = testing::rawGet(port, "/");
  ASSERT_TRUE(reply.received);
  EXPECT_EQ(reply.status, 404);
}

}  // namespace
}  // namespace mg::server
